// The value classes: enumerations with their literal maps, and selects with their type tests.
#include "emitters.h"

#include "naming.h"

namespace qelgen {
namespace {

// ---- enumerations ----

const char* const kEnumerationHeader = Template(R"({{banner}}#ifndef {{guard}}
#define {{guard}}

#include "schema/QelPLIBExport.h"

#include <QelBase/QelEnumeration.h>

#include <map>
#include <string>

namespace {{namespace}} {

class QELPLIB_API {{name}} : public QEL_BASE::QelEnumeration {
public:
    enum Enumeration {
{{enumerators}}    };

{{lifecycle}}
    // Both hand the value unchanged, with this type's literal map, to the base, which rejects what the map lacks.
    void SetQelEnumeration(const std::string& literal) override;
    virtual void SetQelEnumeration(Enumeration value);

protected:
    // Fills the literal map in literal order; runs once while the library loads.
    static bool Init();

    static std::map<std::string, int> {{map}};
    static bool initresult;
};

}  // namespace {{namespace}}

#endif
)");

const char* const kEnumerationSource = Template(R"({{banner}}#include "{{header}}"

#include <utility>

namespace {{namespace}} {

{{lifecycle}}
void {{name}}::SetQelEnumeration(const std::string& literal) {
    QEL_BASE::QelEnumeration::SetQelEnumeration(literal, &{{map}});
}

void {{name}}::SetQelEnumeration(Enumeration value) {
    QEL_BASE::QelEnumeration::SetQelEnumeration(static_cast<int>(value), &{{map}});
}

bool {{name}}::Init() {
{{inserts}}    return true;
}

}  // namespace {{namespace}}
)");

const char* const kEnumerator = Template(R"(        {{literal}} = {{number}},
)");
const char* const kLiteralInsert = Template(R"(    {{map}}.insert(std::make_pair(std::string("{{literal}}"), {{number}}));
)");

const char* const kEnumerationBase = Template("QEL_BASE::QelEnumeration");

void EmitEnumeration(const FileValues& values, const EnumerationDecl& en, std::vector<GeneratedFile>& files) {
    const std::string map = naming::LiteralMap(en.name);
    std::vector<Row> enumerators, inserts;
    for (std::size_t i = 0; i < en.literals.size(); ++i) {
        const std::string number = std::to_string(i);
        enumerators.push_back({kEnumerator, {{"literal", en.literals[i]}, {"number", number}}});
        inserts.push_back({kLiteralInsert, {{"literal", en.literals[i]}, {"number", number}, {"map", map}}});
    }
    const std::string header = naming::EnumerationHeader(en.name);
    files.push_back({header, Render(kEnumerationHeader, values.Header(header, {{"name", en.name},
                                                                               {"enumerators", RenderRows(enumerators)},
                                                                               {"lifecycle", LifecycleDeclarations(en.name)},
                                                                               {"map", map}}))});
    files.push_back({naming::EnumerationSource(en.name),
                     Render(kEnumerationSource, values.Source({{"header", header},
                                                               {"name", en.name},
                                                               {"lifecycle", LifecycleDefinitions(en.name, kEnumerationBase)},
                                                               {"map", map},
                                                               {"inserts", RenderRows(inserts)}}))});
}

// ---- selects ----

const char* const kSelectHeader = Template(R"({{banner}}#ifndef {{guard}}
#define {{guard}}

#include "schema/QelPLIBExport.h"

#include <QelBase/QelSelect.h>

namespace {{namespace}} {

// One test per alternative; entity alternatives are looked up through the object administration.
class QELPLIB_API {{name}} : public QEL_BASE::QelSelect {
public:
{{lifecycle}}
{{test_decls}}};

}  // namespace {{namespace}}

#endif
)");

const char* const kSelectSource = Template(R"({{banner}}#include "{{header}}"

namespace {{namespace}} {

{{lifecycle}}{{test_defs}}
}  // namespace {{namespace}}
)");

const char* const kEntityTestDecl = Template(R"(    bool {{test}}(QEL_BASE::QelAbstractObjectAdmin* admin);
)");
const char* const kNamedTestDecl = Template(R"(    bool {{test}}();
)");
const char* const kEntityTestDef = Template(R"(
bool {{select}}::{{test}}(QEL_BASE::QelAbstractObjectAdmin* admin) { return CheckType("{{alternative}}", admin); }
)");
const char* const kNamedTestDef = Template(R"(
bool {{select}}::{{test}}() { return CheckType("{{alternative}}"); }
)");

const char* const kSelectBase = Template("QEL_BASE::QelSelect");

void EmitSelect(const FileValues& values, const SelectInfo& info, std::vector<GeneratedFile>& files) {
    const SelectDecl& sel = *info.decl;
    std::vector<Row> decls, defs;
    for (const auto& alt : info.alternatives) {
        // Only entity alternatives are looked up in a population; the others go by the value's type names.
        const bool entity = alt.kind == AlternativeKind::Entity;
        const std::string test = naming::TestOperation(alt.decl->name);
        decls.push_back({entity ? kEntityTestDecl : kNamedTestDecl, {{"test", test}}});
        defs.push_back({entity ? kEntityTestDef : kNamedTestDef, {{"select", sel.name}, {"test", test}, {"alternative", alt.decl->name}}});
    }
    const std::string header = naming::SelectHeader(sel.name);
    files.push_back({header, Render(kSelectHeader, values.Header(header, {{"name", sel.name},
                                                                         {"lifecycle", LifecycleDeclarations(sel.name)},
                                                                         {"test_decls", RenderRows(decls)}}))});
    files.push_back({naming::SelectSource(sel.name),
                     Render(kSelectSource, values.Source({{"header", header},
                                                          {"lifecycle", LifecycleDefinitions(sel.name, kSelectBase)},
                                                          {"test_defs", RenderRows(defs)}}))});
}

}  // namespace

std::vector<GeneratedFile> EmitValueClasses(const FileValues& values) {
    std::vector<GeneratedFile> files;
    for (const auto& en : values.derived.schema->enumerations) EmitEnumeration(values, en, files);
    for (const auto& sel : values.derived.selects) EmitSelect(values, sel, files);
    return files;
}

}  // namespace qelgen
