// The catalogue of the schema: its declarations as X-macro entries, for code that needs the schema's types by
// name without reading the schema file again (the test suites).
#ifndef QELGEN_EMIT_CATALOGUE_H
#define QELGEN_EMIT_CATALOGUE_H

#include "derive.h"
#include "emit.h"

namespace qelgen {

GeneratedFile EmitCatalogue(const Derived& derived);

}  // namespace qelgen

#endif
