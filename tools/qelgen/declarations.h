// The identifiers of the C++ text the generated code is compiled among: what the project's headers that it
// includes declare, and what the generator's own templates spell out. No name of the schema may be one of them,
// so these sets are read off the text itself rather than copied into the generator by hand.
#ifndef QELGEN_DECLARATIONS_H
#define QELGEN_DECLARATIONS_H

#include <map>
#include <set>
#include <string>

namespace qelgen {

struct HeaderDeclarations {
    // Every name declared at namespace or class scope (namespaces, classes, enumerations and their enumerators,
    // functions, data members, type aliases), with the header that declares it first. Function parameters,
    // template parameters and what function bodies and initialisers hold are not declarations a generated name
    // can meet.
    std::map<std::string, std::string> names;
    // The innermost named namespace of each class declared, or "" at global scope.
    std::map<std::string, std::string> classNamespaces;
};

// Adds what text declares to into; source names the header in messages.
void ScanHeader(const std::string& text, const std::string& source, HeaderDeclarations& into);

struct TemplateIdentifiers {
    std::set<std::string> names;     // every identifier outside comments, literals and preprocessor lines
    std::set<std::string> prefixes;  // identifiers written right before a placeholder: kSuper_{{name}}
};

// Adds the identifiers of a named-placeholder template to into; keywords are left out.
void ScanTemplate(const std::string& text, TemplateIdentifiers& into);

}  // namespace qelgen

#endif
