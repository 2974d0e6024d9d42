// The schema as the schema file states it: declarations only, nothing derived.
#ifndef QELGEN_MODEL_H
#define QELGEN_MODEL_H

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qelgen {

// A fault in the schema file or in what follows from it; the message names the place.
class SchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AttributeDecl {
    std::string name;
    std::string kind;        // S R I B L A, or the name of a select or enumeration
    bool redeclared = false; // declared again over an ancestor's attribute of that name
    bool inverse = false;
};

struct EntityDecl {
    std::string name;
    std::vector<std::string> supertypes;  // direct, in declaration order
    std::vector<AttributeDecl> own;       // explicit ones first, then inverse ones, each in declaration order
    // The member table as the file writes it down, checked against the derived one.
    std::vector<std::string> tableExplicit;
    std::vector<std::string> tableInverse;
    int line = 0;
};

struct Alternative {
    std::string name;
    char kind = 'E';  // E entity type, S select type, T defined type without a class
};

struct SelectDecl {
    std::string name;
    std::vector<Alternative> alternatives;
    int line = 0;
};

struct EnumerationDecl {
    std::string name;
    std::vector<std::string> literals;  // a literal's number is its position
    int line = 0;
};

// target.inverseAttribute is fed by the forward attribute object source.forwardAttribute.
struct InverseDecl {
    std::string target;
    std::string inverseAttribute;
    std::string source;
    std::string forwardAttribute;
    int line = 0;
};

// The macros that the compiler of the generated code predefines or finds in the headers that code includes, as
// the build asks that compiler for them; no name of the schema may be one.
struct HeaderMacros {
    std::set<std::string> names;
    std::string source;  // the list they were read from, for messages
};

struct Schema {
    std::string sourceName;  // the file it was read from, for banners and messages
    std::string name;
    int line = 0;  // of the schema line
    std::vector<EnumerationDecl> enumerations;
    std::vector<SelectDecl> selects;
    std::vector<EntityDecl> entities;  // in file order
    std::vector<InverseDecl> inverses;
};

}  // namespace qelgen

#endif
