// Example host: shows what loading QelPLIB registers with the runtime, and walks one typical road through a
// population: a CLASS_BSU, CLASS instances whose its_superclass refers to it, inverse resolution, and the
// CLASS_BSU's resulting subclasses.
//
//   qel_host            every registered type with its type number, then the road
//   qel_host ENTITY     the registered record of one entity type
#include "schema/QelPLIB.h"
#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include <QelBase/QelBase.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;
const char* const kSchema = plib::kSchemaName;

void PrintList(const char* label, const std::vector<std::string>& names) {
    std::cout << "  " << label << " (" << names.size() << "):";
    for (const auto& n : names) std::cout << " " << n;
    std::cout << "\n";
}

int PrintRecord(const std::string& entityName) {
    const auto* type = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(entityName, kSchema);
    if (!type) {
        std::cerr << "qel_host: no entity type " << entityName << " is registered\n";
        return 1;
    }
    std::cout << type->GetEntityName() << " (schema " << type->GetSchemaName() << ")\n"
              << "  type number " << type->GetTypeNumber() << ", " << type->GetNofExplicitMembers() << " explicit and "
              << type->GetNofInverseMembers() << " inverse attributes, external mapping start index "
              << type->GetExternalMappingStartIndex() << ", flag " << (type->GetFlag() ? "true" : "false") << "\n";
    PrintList("supertypes", type->GetSuperClasses());
    PrintList("subtypes", type->GetSubClasses());
    PrintList("attributes", type->GetMemberNames());
    return 0;
}

void PrintTypes() {
    const auto& types = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes();
    std::cout << types.size() << " registered entity types:\n";
    for (const auto* type : types) std::cout << "  " << type->GetTypeNumber() << "  " << type->GetEntityName() << "\n";
}

void WalkTypicalRoad() {
    std::cout << "\nA CLASS_BSU and the classes that name it as their superclass:\n";
    new plib::EXPRESS_CLASSES_PLIB_Utility();  // installed; the runtime's installation owns it

    QEL_BASE::QelObjectAdmin admin;
    QEL_BASE::QelEntity* bsu = admin.CreateEntity("CLASS_BSU", kSchema, 1);
    bsu->GetMember("code")->SetQelString("AAA001");
    bsu->GetMember("version")->SetQelString("1");
    for (int number : {2, 3}) {
        // An ITEM_CLASS is a CLASS too; both feed the CLASS_BSU's subclasses.
        QEL_BASE::QelEntity* cls = admin.CreateEntity(number == 2 ? "CLASS" : "ITEM_CLASS", kSchema, number);
        cls->GetMember("its_superclass")->SetQelLink(1);
    }
    std::cout << "  " << bsu->ToString() << "\n";
    for (int number : {2, 3}) std::cout << "  " << admin.GetEntity(number)->ToString() << "\n";

    QEL_BASE::QelUtility::GetInstance(true)->ResolveInverseRelations(&admin);

    QEL_BASE::QelAttribute* subclasses = bsu->GetMember("subclasses");
    std::cout << "After resolution, subclasses of #1 (position 5 of " << bsu->GetMemberNames().size()
              << "): " << subclasses->ToString() << "\n";
    delete QEL_BASE::QelUtility::GetInstance(false);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc > 1) return PrintRecord(argv[1]);
        PrintTypes();
        WalkTypicalRoad();
    } catch (const std::exception& e) {
        std::cerr << "qel_host: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
