// Named-placeholder templates: "{{name}}" is replaced by the value of name; "{{{name}}" is a brace and then the
// value. A placeholder without a value, or a value that no placeholder uses, is a fault of the emitter and stops
// the generator.
#ifndef QELGEN_TEMPLATES_H
#define QELGEN_TEMPLATES_H

#include <map>
#include <string>
#include <vector>

namespace qelgen {

using Vars = std::map<std::string, std::string>;

std::string Render(const std::string& text, const Vars& vars);

// Every template and fixed piece of generated text is defined through Template, which lists it: the identifiers
// the generated code spells out are read off that list, so that no name of the schema can be one of them.
const char* Template(const char* text);
const std::vector<const char*>& AllTemplates();

}  // namespace qelgen

#endif
