#include "emit.h"

#include "emitters.h"

#include <iterator>

namespace qelgen {

std::vector<GeneratedFile> EmitAll(const Derived& derived) {
    const FileValues values(derived);
    // Every kind of output, each from its own emitter; the files are collected here and nowhere else.
    const Emitter emitters[] = {EmitEntityClasses,     EmitValueClasses,    EmitVisitor,        EmitLoadTimeData,
                                EmitRegistrationTable, EmitResolutionTable, EmitLibraryHeaders, EmitCatalogue};
    std::vector<GeneratedFile> files;
    for (Emitter emit : emitters) {
        auto part = emit(values);
        files.insert(files.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return files;
}

}  // namespace qelgen
