// Emitters: they only print what the derivation holds, each kind of output through its own templates
// (emitters.h lists them).
#ifndef QELGEN_EMIT_H
#define QELGEN_EMIT_H

#include "derive.h"

#include <string>
#include <vector>

namespace qelgen {

struct GeneratedFile {
    std::string path;  // below the generated include root, e.g. schema/entities/CLASS_BSU.h
    std::string content;
};

std::vector<GeneratedFile> EmitAll(const Derived& derived);

// The identifiers the generated code spells out whatever the schema: those of every emitter's templates, and the
// schema-level classes the templates are given by name.
const TemplateIdentifiers& GeneratedCodeIdentifiers();

}  // namespace qelgen

#endif
