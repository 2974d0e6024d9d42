// The schema's factory: a singleton whose construction registers every entity type of the schema with the
// runtime registry. The library creates it as the last step of its static initialisation (after the enumeration
// literal maps) and never destroys it; unloading the library unregisters nothing.
#ifndef QELPLIB_FACTORY_EXPRESS_CLASSES_PLIB_FACTORY_H
#define QELPLIB_FACTORY_EXPRESS_CLASSES_PLIB_FACTORY_H

#include "schema/QelPLIBExport.h"

#include <QelBase/QelRuntime.h>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {

class QELPLIB_API EXPRESS_CLASSES_PLIB_Factory : public QEL_BASE::QelObjectFactory {
public:
    // Creates the singleton on the first call (registering all types) and returns it; never null. A failed
    // creation frees the factory, leaves the singleton uncreated and passes the exception on; the types
    // registered before the failure stay registered.
    static EXPRESS_CLASSES_PLIB_Factory* GetInstance();

    virtual ~EXPRESS_CLASSES_PLIB_Factory();

    // A copy registers nothing and is not the singleton; assignment changes nothing. Defined in the library, so
    // that they are exported with the other members.
    EXPRESS_CLASSES_PLIB_Factory(const EXPRESS_CLASSES_PLIB_Factory& other);
    EXPRESS_CLASSES_PLIB_Factory& operator=(const EXPRESS_CLASSES_PLIB_Factory& other);

private:
    // One entity type's registration, generated from the schema file. The name lists end with a null.
    struct Record {
        const char* entityName;
        QEL_BASE::QelEntity* (*creator)();
        int nofExplicitMembers;
        int nofInverseMembers;
        int externalMappingStartIndex;
        const char* const* superClasses;  // qualified ancestors in supertype order, without QEL_BASE::QelEntity
        const char* const* subClasses;    // qualified descendants in subtype order
        const char* const* memberNames;   // attribute names in attribute order
        int typeNumber;
    };

    EXPRESS_CLASSES_PLIB_Factory();
    void Init();
    void Init0();

    // The records in schema order, ended by a record with a null entityName.
    static const Record* Records();

    static EXPRESS_CLASSES_PLIB_Factory* instance;
    static bool isInstanceCreated;

    // Lets tests run a creation again with the statics set aside; nothing in the library uses it.
    friend struct EXPRESS_CLASSES_PLIB_FactoryTestAccess;
};

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA

#endif
