// Named-placeholder templates: "{{name}}" is replaced by the value of name; "{{{name}}" is a brace and then the
// value. A placeholder without a value, or a value that no placeholder uses, is a fault of the emitter and stops
// the generator.
#ifndef QELGEN_TEMPLATES_H
#define QELGEN_TEMPLATES_H

#include <map>
#include <string>

namespace qelgen {

using Vars = std::map<std::string, std::string>;

std::string Render(const std::string& text, const Vars& vars);

}  // namespace qelgen

#endif
