// A host of the installed package: it includes every public entry header, builds the README's population and
// checks what loading and inverse resolution gave it. Exit status 0 when all is as expected.
#include "factory/EXPRESS_CLASSES_PLIB_Factory.h"
#include "schema/QelPLIB.h"
#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include <QelBase/QelBase.h>

#include <iostream>
#include <string>

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;

int main() {
    try {
        // Loading created the factory and registered every entity type; this call registers nothing again.
        plib::EXPRESS_CLASSES_PLIB_Factory::GetInstance();
        const auto types = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes().size();

        QEL_BASE::QelObjectAdmin admin;
        QEL_BASE::QelEntity* bsu = admin.CreateEntity("CLASS_BSU", plib::kSchemaName, 1);
        bsu->GetMember(0)->SetQelString("AAA001");
        QEL_BASE::QelEntity* cls = admin.CreateEntity("CLASS", plib::kSchemaName, 2);
        cls->GetMember("its_superclass")->SetQelLink(1);

        new plib::EXPRESS_CLASSES_PLIB_Utility();
        QEL_BASE::QelUtility::GetInstance(true)->ResolveInverseRelations(&admin);
        const std::string subclasses = bsu->GetMember("subclasses")->ToString();
        delete QEL_BASE::QelUtility::GetInstance(false);

        std::cout << types << " entity types registered; subclasses of #1: " << subclasses << "\n";
        if (types != 217 || subclasses != "(#2)") {
            std::cerr << "consumer: expected 217 entity types and subclasses (#2)\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "consumer: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
