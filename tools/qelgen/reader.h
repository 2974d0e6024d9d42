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
// '#' starts a comment line. The file is printable ASCII and tabs; a declaration line (schema, enumeration, select,
// entity, inverse) starts at its first column with the keyword and one space, and a select's or enumeration's
// colon follows its name directly, since the build reads those lines so. A name has at most
// naming::kMaxNameLength characters. Faults are SchemaError with "file:line: message".
#ifndef QELGEN_READER_H
#define QELGEN_READER_H

#include "declarations.h"
#include "model.h"

#include <istream>
#include <string>

namespace qelgen {

Schema ReadSchema(std::istream& in, const std::string& sourceName);
Schema ReadSchemaFile(const std::string& path);

// Reads the macros the build's compiler lists for the generated code's headers, as its '-dM -E' prints them: one
// '#define NAME ...' or '#define NAME(...) ...' a line. Faults are SchemaError with "file:line: message".
HeaderMacros ReadHeaderMacros(std::istream& in, const std::string& sourceName);
HeaderMacros ReadHeaderMacrosFile(const std::string& path);

// Reads a list of headers, one path a line, and what they declare. Faults are SchemaError naming the list's line.
HeaderDeclarations ReadHeaderListFile(const std::string& path);

}  // namespace qelgen

#endif
