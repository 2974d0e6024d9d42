// Shared by the schema tests: the schema's facts as the schema file states them (taken from the catalogue the
// generator writes), one table row per generated class with the operations that need its static type,
// attribute values by kind, and log capture.
#ifndef QELPLIB_TESTS_SCHEMA_TEST_SUPPORT_H
#define QELPLIB_TESTS_SCHEMA_TEST_SUPPORT_H

#include "schema/QelPLIB.h"
#include "support/SchemaAccess.h"

#include <QelBase/QelBase.h>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace schema_test {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;
using QEL_BASE::QelAttribute;
using QEL_BASE::QelEntity;
using qel_test::EntityPtr;

inline const std::string kSchema = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA::kSchemaName;

// ---- Facts of the schema file ----

struct AttributeFacts {
    std::string name;
    std::string kind;  // S R I B L A, or a select or enumeration name
    bool inverse;
};

struct EntityFacts {
    std::string name;
    std::vector<std::string> supertypes;  // direct ones, in declaration order
    std::vector<AttributeFacts> own;      // in declaration order
    std::set<std::string> ancestors;      // every supertype, direct or not

    const AttributeFacts* Own(const std::string& attribute) const;
};

const std::map<std::string, EntityFacts>& Entities();
const EntityFacts& Entity(const std::string& name);

// The class among entity and its ancestors whose attribute object the name stands for in entity: the
// most derived one that declares it. Empty when none declares it, or the declaring classes are not one
// line of descent.
std::string Declarer(const std::string& entity, const std::string& attribute);

struct EnumerationFacts {
    std::string name;
    std::vector<std::string> literals;  // in literal order
};
const std::vector<EnumerationFacts>& Enumerations();

// ---- Operations that need a generated class's static type ----

struct EntityClass {
    const char* name;
    const std::type_info* type;
    std::size_t size;
    // The object's part of this class (a run-time conversion), null when the object is not one.
    const void* (*part)(QelEntity*);
    // The part's own member table: a qualified, non-virtual call of this class's GetMember(int).
    QelAttribute* (*partMember)(QelEntity*, int);
    // A new object by the copy constructor of this class.
    QelEntity* (*copy)(QelEntity*);
    // target = source by the copy assignment of this class.
    void (*assign)(QelEntity* target, QelEntity* source);
};
const std::vector<EntityClass>& EntityClasses();
const EntityClass* FindEntityClass(const std::string& name);

struct ValueClass {
    const char* name;
    const std::type_info* type;
};
const std::vector<ValueClass>& SelectClasses();

// One alternative of a select class, with the class's type test for it.
struct Alternative {
    const char* select;
    const char* name;
    bool entity;  // an entity type, whose test takes the administration
    std::unique_ptr<QEL_BASE::QelSelect> (*make)();
    // The select class's Is<name>; a named alternative's test takes no administration and ignores it here.
    bool (*test)(QEL_BASE::QelSelect*, QEL_BASE::QelAbstractObjectAdmin*);
};
// Every alternative of every select class, the classes in schema order, each one's in declaration order.
const std::vector<Alternative>& Alternatives();
std::vector<const Alternative*> AlternativesOf(const std::string& select);

struct EnumerationClass {
    const char* name;
    const std::type_info* type;
    const std::map<std::string, int>* (*literalMap)();
    bool (*initResult)();
    // A new object of the class, and its SetQelEnumeration(Enumeration) with the enumerator of that number.
    std::unique_ptr<QEL_BASE::QelEnumeration> (*make)();
    void (*setNumber)(QEL_BASE::QelEnumeration*, int);
};
const std::vector<EnumerationClass>& EnumerationClasses();

// The class of the attribute objects of a kind as the schema file writes it; null for an unknown kind.
const std::type_info* KindType(const std::string& kind);

// ---- Attribute values ----

// Gives the attribute a value of its kind that tells seed apart from other seeds in the string form.
void SetValue(QelAttribute* attribute, int seed);

// Gives every attribute object that a member table of the object refers to, its own table's and every
// part's, a value of its own, hidden objects of redeclared attributes included.
void FillValues(QelEntity* entity, const std::string& entityName);

// ---- Log capture ----

struct LogEntry {
    QelEntity* entity;
    std::string message;
    int level;
};

// Captures every visitor log line while it lives, then puts back the sink installed before.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries;

private:
    QEL_BASE::QelLogSink m_previous;
};

inline const char* const kNotImplemented = "not implemented so far";

}  // namespace schema_test

#endif
