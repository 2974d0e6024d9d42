#include "emit.h"

#include "emitters.h"
#include "naming.h"

#include <iterator>

namespace qelgen {

namespace {

// Every kind of output, each from its own emitter; the files are collected here and nowhere else. Naming them
// here also links every emitter, and so every template, into a program that checks names.
const Emitter kEmitters[] = {EmitEntityClasses,     EmitValueClasses,    EmitVisitor,        EmitLoadTimeData,
                             EmitRegistrationTable, EmitResolutionTable, EmitLibraryHeaders, EmitCatalogue};

}  // namespace

const TemplateIdentifiers& GeneratedCodeIdentifiers() {
    static const TemplateIdentifiers identifiers = [] {
        TemplateIdentifiers out;
        for (const char* text : AllTemplates()) ScanTemplate(text, out);
        out.names.insert({naming::kVisitorClass, naming::kFactoryClass, naming::kUtilityClass});
        return out;
    }();
    return identifiers;
}

std::vector<GeneratedFile> EmitAll(const Derived& derived) {
    const FileValues values(derived);
    std::vector<GeneratedFile> files;
    for (Emitter emit : kEmitters) {
        auto part = emit(values);
        files.insert(files.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return files;
}

}  // namespace qelgen
