// Reads a schema file into the model. The format is line-oriented:
//
//   schema NAME
//   enumeration NAME: LITERAL, LITERAL, ...
//   select NAME: ALTERNATIVE KIND, ...            (KIND: E entity, S select, T defined type)
//   entity NAME
//     supertypes: NAME, ... | none
//     own: attr KIND [(r)], ... [| inverse KIND, ...] | none
//     table: name, ... [| name, ...] | none
//   inverse TARGET.attribute <- DECLARING_CLASS.attribute
//
// '#' starts a comment line. Faults are SchemaError with "file:line: message".
#ifndef QELGEN_READER_H
#define QELGEN_READER_H

#include "model.h"

#include <istream>
#include <string>

namespace qelgen {

Schema ReadSchema(std::istream& in, const std::string& sourceName);
Schema ReadSchemaFile(const std::string& path);

}  // namespace qelgen

#endif
