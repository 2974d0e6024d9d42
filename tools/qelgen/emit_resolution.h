// The emitter of the inverse resolution table.
#ifndef QELGEN_EMIT_RESOLUTION_H
#define QELGEN_EMIT_RESOLUTION_H

#include "derive.h"
#include "emit.h"

#include <string>

namespace qelgen {

// The utility's table: one row per handler of the derived blocks, in pass order. banner heads the file.
GeneratedFile EmitResolutionTable(const Derived& derived, const std::string& banner);

}  // namespace qelgen

#endif
