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

}  // namespace qelgen

#endif
