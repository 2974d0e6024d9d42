// Everything that follows from the schema's declarations, derived once and then only read by the emitters.
#ifndef QELGEN_DERIVE_H
#define QELGEN_DERIVE_H

#include "declarations.h"
#include "model.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qelgen {

// Entities are referred to by their index in Schema::entities (file order).
using EntityIndex = int;

// The kind of an attribute object: one of the runtime's value kinds, or a select or enumeration class.
enum class AttributeKind { String, Real, Integer, Boolean, Link, Aggregation, Select, Enumeration };

// An attribute as an entity declares it, with its kind resolved.
struct Attribute {
    const AttributeDecl* decl;
    AttributeKind kind;
    const SelectDecl* select = nullptr;            // the class, for AttributeKind::Select
    const EnumerationDecl* enumeration = nullptr;  // the class, for AttributeKind::Enumeration
};

enum class AlternativeKind { Entity, Select, DefinedType };  // a defined type has no class of its own

struct SelectAlternative {
    const Alternative* decl;
    AlternativeKind kind;
    EntityIndex entity = -1;             // for AlternativeKind::Entity
    const SelectDecl* select = nullptr;  // for AlternativeKind::Select
};

struct SelectInfo {
    const SelectDecl* decl;
    std::vector<SelectAlternative> alternatives;  // in declaration order
};

// One position of a member table.
struct MemberSlot {
    std::string name;
    EntityIndex declarer;        // the most derived class, among the entity and its ancestors, that declares the name
    const Attribute* attribute;  // that declaration
    bool inverse;
};

struct EntityInfo {
    const EntityDecl* decl;
    EntityIndex index;
    int schemaPosition;  // 0-based position in schema order
    int typeNumber;
    std::vector<Attribute> own;               // like decl->own
    std::vector<EntityIndex> ancestors;       // supertype order, QelEntity not included
    std::vector<EntityIndex> directSubtypes;  // sibling order (name bucket 512, ties in schema order)
    std::vector<EntityIndex> descendants;     // subtype order
    std::vector<MemberSlot> members;          // attribute order: explicit, then inverse
    int nofExplicit = 0;
    int nofInverse = 0;
    int externalMappingStartIndex = 0;  // explicit positions whose object lies in a supertype part
};

// One forward attribute object read in a block, and the inverse it feeds.
struct Handler {
    EntityIndex forwardDeclarer;  // the class whose data member the block type's table holds
    std::string forwardAttribute;
    bool aggregate;
    EntityIndex target;
    std::string inverseAttribute;
    int inversePosition;  // in the target's member table
    unsigned bucket;      // name bucket 16 of the forward attribute
};

struct Block {
    EntityIndex entity;
    unsigned bucket;  // name bucket 128 of the entity name
    std::vector<Handler> handlers;
};

// Member slots refer into the entities' own attributes, so a Derived is moved, never copied.
struct Derived {
    Derived() = default;
    Derived(Derived&&) = default;
    Derived& operator=(Derived&&) = default;
    Derived(const Derived&) = delete;
    Derived& operator=(const Derived&) = delete;

    const Schema* schema = nullptr;
    std::vector<EntityInfo> entities;  // indexed like Schema::entities
    std::vector<SelectInfo> selects;   // indexed like Schema::selects
    std::vector<EntityIndex> schemaOrder;
    std::vector<EntityIndex> emissionOrder;
    std::vector<Block> blocks;  // resolution table, in the order the pass runs
    std::map<std::string, EntityIndex> byName;

    const EntityInfo& Entity(const std::string& name) const;
};

constexpr int kFirstTypeNumber = 3546;

// The most classes a line of descent may hold, from a class without supertypes down to the entity. Each entity
// header includes its supertypes' headers, so a line nests one include per class, below which the runtime's and
// the standard headers nest a dozen more; the compilers stop at 200.
constexpr int kMaxSupertypeDepth = 100;

// (h ^ (h >> 16)) & (n - 1), where h = 31 * h + c over the name's bytes, mod 2^32.
unsigned NameBucket(const std::string& name, unsigned n);

// Schema order compares the lower-case forms, so '_' sorts after digits and before letters.
bool SchemaOrderLess(const std::string& a, const std::string& b);

// The text the generated code is compiled with and among, which no name of the schema may meet: the macros its
// compiler defines and the declarations of the project headers it includes, as the build lists them. By default
// neither is known, and only the keywords and the generator's own templates keep names out.
struct ReservedNames {
    HeaderMacros macros;
    HeaderDeclarations headers;
};

// Checks the schema and derives every order and table; throws SchemaError naming the declaration at fault.
Derived Derive(const Schema& schema, const ReservedNames& reserved = ReservedNames());

}  // namespace qelgen

#endif
