// The factory's hand-written members. The others are generated from the schema file into the build tree:
//   Records()                    in schema/factory/RegistrationTable.cpp, one record per entity type
//   instance, isInstanceCreated  in schema/LoadTimeData.cpp, where instance is set from GetInstance() after the
//                                library's other statics, the enumeration literal maps
#include "factory/EXPRESS_CLASSES_PLIB_Factory.h"

#include "schema/SchemaName.h"

#include <string>
#include <vector>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {

namespace {
const char* const kRootEntry = "QEL_BASE::QelEntity";
}  // namespace

EXPRESS_CLASSES_PLIB_Factory* EXPRESS_CLASSES_PLIB_Factory::GetInstance() {
    // A copy of the library that shares another copy's statics finds that copy's singleton here while it loads, and
    // so registers nothing (factory/SharedLoadTimeData.h).
    if (isInstanceCreated) return instance;
    // new frees the storage if the constructor throws; the statics are stored only after it has returned.
    EXPRESS_CLASSES_PLIB_Factory* created = new EXPRESS_CLASSES_PLIB_Factory();
    instance = created;
    isInstanceCreated = true;
    return instance;
}

EXPRESS_CLASSES_PLIB_Factory::EXPRESS_CLASSES_PLIB_Factory() { Init(); }

EXPRESS_CLASSES_PLIB_Factory::~EXPRESS_CLASSES_PLIB_Factory() = default;

EXPRESS_CLASSES_PLIB_Factory::EXPRESS_CLASSES_PLIB_Factory(const EXPRESS_CLASSES_PLIB_Factory& other) = default;

EXPRESS_CLASSES_PLIB_Factory& EXPRESS_CLASSES_PLIB_Factory::operator=(const EXPRESS_CLASSES_PLIB_Factory& other) =
    default;

void EXPRESS_CLASSES_PLIB_Factory::Init() { Init0(); }

// The same three list pointers serve every type: each first call starts a fresh list and leaves the one handed
// to the previous type alone. The runtime types own the lists, the registry owns the types.
void EXPRESS_CLASSES_PLIB_Factory::Init0() {
    std::vector<std::string>* superClasses = nullptr;
    std::vector<std::string>* subClasses = nullptr;
    std::vector<std::string>* memberNames = nullptr;
    QEL_BASE::QelRuntimeRegistry* registry = QEL_BASE::QelRuntimeRegistry::GetInstance();
    for (const Record* r = Records(); r->entityName; ++r) {
        Add(superClasses, kRootEntry, true);
        for (const char* const* name = r->superClasses; *name; ++name) Add(superClasses, *name, false);
        Add(subClasses, "", true);
        for (const char* const* name = r->subClasses; *name; ++name) Add(subClasses, *name, false);
        Add(memberNames, "", true);
        for (const char* const* name = r->memberNames; *name; ++name) Add(memberNames, *name, false);
        const std::string key;
        auto* type = new QEL_BASE::QelEntityRuntimeType(r->entityName, kSchemaName, r->creator, r->nofExplicitMembers,
                                                        r->nofInverseMembers, r->externalMappingStartIndex, false,
                                                        superClasses, subClasses, memberNames, r->typeNumber);
        registry->RegisterEntityRuntimeType(type, key);
    }
}

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA
