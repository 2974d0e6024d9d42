// The emitters of the several kinds of output, and what they share. Each emitter's file holds its templates next
// to the code that fills them; EmitAll (emit.cpp) collects the files of all of them.
#ifndef QELGEN_EMITTERS_H
#define QELGEN_EMITTERS_H

#include "derive.h"
#include "emit.h"
#include "templates.h"

#include <string>
#include <vector>

namespace qelgen {

// The values that every generated file is printed with.
struct FileValues {
    explicit FileValues(const Derived& derived);

    const Derived& derived;
    std::string banner;     // the first line, naming the schema file
    std::string nameSpace;  // the schema's namespace

    // The values of a header (banner, include guard, namespace) or a source (banner, namespace), and more.
    Vars Header(const std::string& path, Vars more = {}) const;
    Vars Source(Vars more = {}) const;

    const EntityDecl& Decl(EntityIndex e) const { return *derived.entities[e].decl; }
};

// One template with its values.
struct Row {
    const char* text;
    Vars vars;
};

std::string RenderRows(const std::vector<Row>& rows, const std::string& separator = "");

// Renders the row that toRow gives for each item, the results joined by separator.
template <typename Items, typename ToRow>
std::string RenderEach(const Items& items, ToRow toRow, const std::string& separator = "") {
    std::vector<Row> rows;
    for (const auto& item : items) rows.push_back(toRow(item));
    return RenderRows(rows, separator);
}

// #include lines, of generated or hand-written headers ("...") or of the runtime's (<...>).
std::string Includes(const std::vector<std::string>& paths);
std::string RuntimeIncludes(const std::vector<std::string>& paths);
// Lines set apart from what precedes them by a blank line.
std::string Group(const std::string& lines);

// The constructor, copy constructor, copy assignment and destructor of a class whose base does all the work
// (the select and enumeration classes and the visitor), declared and defined; more lists further constructors.
std::string LifecycleDeclarations(const std::string& name, const std::string& more = "");
std::string LifecycleDefinitions(const std::string& name, const std::string& base, const std::string& more = "");

using Emitter = std::vector<GeneratedFile> (*)(const FileValues& values);

std::vector<GeneratedFile> EmitEntityClasses(const FileValues& values);      // emit_entities.cpp
std::vector<GeneratedFile> EmitValueClasses(const FileValues& values);       // emit_values.cpp
std::vector<GeneratedFile> EmitVisitor(const FileValues& values);            // emit_visitor.cpp
std::vector<GeneratedFile> EmitLoadTimeData(const FileValues& values);       // emit_library.cpp
std::vector<GeneratedFile> EmitRegistrationTable(const FileValues& values);  // emit_registration.cpp
std::vector<GeneratedFile> EmitResolutionTable(const FileValues& values);    // emit_resolution.cpp
std::vector<GeneratedFile> EmitLibraryHeaders(const FileValues& values);     // emit_library.cpp
std::vector<GeneratedFile> EmitCatalogue(const FileValues& values);          // emit_catalogue.cpp

}  // namespace qelgen

#endif
