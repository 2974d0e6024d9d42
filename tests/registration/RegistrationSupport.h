// Shared by the registration tests: the schema's names, a copy of a registered record to compare runs with, the
// factory's statics set aside for a second creation, and the observer installed for a scope.
#ifndef QELPLIB_TESTS_REGISTRATION_SUPPORT_H
#define QELPLIB_TESTS_REGISTRATION_SUPPORT_H

#include "factory/EXPRESS_CLASSES_PLIB_Factory.h"
#include "schema/QelPLIB.h"
#include "support/SchemaAccess.h"
#include "support/WorkedLists.h"

#include <QelBase/QelBase.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {

// The factory's private statics and creation, which the tests need to run a creation again.
struct EXPRESS_CLASSES_PLIB_FactoryTestAccess {
    static EXPRESS_CLASSES_PLIB_Factory*& Instance() { return EXPRESS_CLASSES_PLIB_Factory::instance; }
    static bool& IsInstanceCreated() { return EXPRESS_CLASSES_PLIB_Factory::isInstanceCreated; }
    static EXPRESS_CLASSES_PLIB_Factory* GetInstance() { return EXPRESS_CLASSES_PLIB_Factory::GetInstance(); }
};

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA

namespace regtest {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;
using Access = plib::EXPRESS_CLASSES_PLIB_FactoryTestAccess;
using QEL_BASE::QelEntityRuntimeType;
using Names = std::vector<std::string>;

inline const std::string kSchema = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA::kSchemaName;
inline const std::string kRoot = "QEL_BASE::QelEntity";
constexpr int kTypeCount = 217;
constexpr int kFirstTypeNumber = 3546;

// The entity names in schema order, as the generator's catalogue of the schema lists them.
inline const char* const kSchemaOrder[] = {
#define QEL_CATALOGUE_ENTITY(N) #N,
#include "schema/SchemaCatalogue.inc"
};
static_assert(sizeof(kSchemaOrder) / sizeof(kSchemaOrder[0]) == kTypeCount, "the catalogue lists every entity type");

inline std::string Qualified(const std::string& bare) { return kSchema + "::" + bare; }

inline Names QualifiedAll(const Names& bare) {
    Names out;
    for (const std::string& name : bare) out.push_back(Qualified(name));
    return out;
}

inline QEL_BASE::QelRuntimeRegistry* Registry() { return QEL_BASE::QelRuntimeRegistry::GetInstance(); }

inline QelEntityRuntimeType* Find(const std::string& entityName) {
    return Registry()->GetEntityRuntimeType(entityName, kSchema);
}

// Everything a registered type answers, by value, so that a later run can be compared with it.
struct Record {
    std::string entityName;
    std::string schemaName;
    QelEntityRuntimeType::Creator creator = nullptr;
    int nofExplicit = 0;
    int nofInverse = 0;
    int externalMappingStartIndex = 0;
    bool flag = false;
    Names superClasses;
    Names subClasses;
    Names memberNames;
    int typeNumber = 0;

    explicit Record(const QelEntityRuntimeType& t)
        : entityName(t.GetEntityName()),
          schemaName(t.GetSchemaName()),
          creator(t.GetCreator()),
          nofExplicit(t.GetNofExplicitMembers()),
          nofInverse(t.GetNofInverseMembers()),
          externalMappingStartIndex(t.GetExternalMappingStartIndex()),
          flag(t.GetFlag()),
          superClasses(t.GetSuperClasses()),
          subClasses(t.GetSubClasses()),
          memberNames(t.GetMemberNames()),
          typeNumber(t.GetTypeNumber()) {}

    bool operator==(const Record& o) const {
        return entityName == o.entityName && schemaName == o.schemaName && creator == o.creator &&
               nofExplicit == o.nofExplicit && nofInverse == o.nofInverse &&
               externalMappingStartIndex == o.externalMappingStartIndex && flag == o.flag &&
               superClasses == o.superClasses && subClasses == o.subClasses && memberNames == o.memberNames &&
               typeNumber == o.typeNumber;
    }
};

// The registry's whole content: the types in registration order and their records.
struct RegistryState {
    std::vector<QelEntityRuntimeType*> types;
    std::vector<Record> records;

    static RegistryState Now() {
        RegistryState state;
        state.types = Registry()->GetEntityRuntimeTypes();
        for (const QelEntityRuntimeType* type : state.types) state.records.emplace_back(*type);
        return state;
    }
};

// The registry still holds the 217 types in schema order, each answering the record it answered before.
inline void ExpectSameRecords(const RegistryState& before) {
    const RegistryState now = RegistryState::Now();
    ASSERT_EQ(static_cast<std::size_t>(kTypeCount), now.types.size());
    ASSERT_EQ(before.records.size(), now.records.size());
    for (std::size_t k = 0; k < now.records.size(); ++k) {
        EXPECT_TRUE(before.records[k] == now.records[k]) << "record " << k << ", " << before.records[k].entityName;
        EXPECT_EQ(now.types[k], Find(now.records[k].entityName)) << now.records[k].entityName;
    }
}

// Sets the factory's statics to "not created" for the scope, so that GetInstance creates (and registers) again,
// then puts the load-time factory back. A factory created in the scope is the test's to free.
class FactorySetAside {
public:
    FactorySetAside() : m_instance(Access::Instance()), m_created(Access::IsInstanceCreated()) {
        Access::Instance() = nullptr;
        Access::IsInstanceCreated() = false;
    }
    ~FactorySetAside() {
        delete Access::Instance();
        Access::Instance() = m_instance;
        Access::IsInstanceCreated() = m_created;
    }
    FactorySetAside(const FactorySetAside&) = delete;
    FactorySetAside& operator=(const FactorySetAside&) = delete;

private:
    plib::EXPRESS_CLASSES_PLIB_Factory* m_instance;
    bool m_created;
};

// Installs an observer for the scope, then puts the previous one back.
class ScopedObserver {
public:
    explicit ScopedObserver(QEL_BASE::QelRuntimeObserver* observer)
        : m_previous(QEL_BASE::SetRuntimeObserver(observer)) {}
    ~ScopedObserver() { QEL_BASE::SetRuntimeObserver(m_previous); }
    ScopedObserver(const ScopedObserver&) = delete;
    ScopedObserver& operator=(const ScopedObserver&) = delete;

private:
    QEL_BASE::QelRuntimeObserver* m_previous;
};

}  // namespace regtest

#endif
