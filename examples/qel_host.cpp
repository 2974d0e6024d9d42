// Example host: says what loading QelPLIB registered with the runtime, then walks one typical road through a
// population, a sentence per step: create instances, set their attributes, resolve the inverse attributes, read
// one, and visit the instances.
//
//   qel_host            what loading registered, then the road
//   qel_host --types    every registered entity type with its type number
//   qel_host ENTITY     the registered record of one entity type (exit status 1 when there is none)
//   qel_host --help     the usage; an unknown option, or more than one argument, gives it with exit status 2
#include "schema/QelPLIB.h"
#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include <QelBase/QelBase.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;

const char* const kUsage =
    "usage: qel_host [--types | ENTITY | --help]\n"
    "  (nothing)  what loading QelPLIB registered, then a typical road through a population\n"
    "  --types    every registered entity type with its type number\n"
    "  ENTITY     the registered record of one entity type, e.g. qel_host CLASS_BSU\n"
    "  --help     this text\n"
    "Exit status: 0 on success, 1 when ENTITY is not registered, 2 on a usage error.\n";

int UsageError(const std::string& problem) {
    std::cerr << "qel_host: " << problem << "\n" << kUsage;
    return 2;
}

void PrintList(const char* label, const std::vector<std::string>& names) {
    std::cout << "  " << label << " (" << names.size() << "):";
    for (const auto& n : names) std::cout << " " << n;
    std::cout << "\n";
}

int PrintRecord(const std::string& entityName) {
    const auto* type = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(entityName, plib::kSchemaName);
    if (!type) {
        std::cerr << "qel_host: no entity type " << entityName << " is registered (qel_host --types lists them)\n";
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
    std::cout << types.size() << " registered entity types (type number, name):\n";
    for (const auto* type : types) std::cout << "  " << type->GetTypeNumber() << "  " << type->GetEntityName() << "\n";
}

void PrintRegistered() {
    const auto& types = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes();
    if (types.empty()) {
        std::cout << "Loading QelPLIB registered no entity types.\n";
        return;
    }
    const auto [lowest, highest] = std::minmax_element(types.begin(), types.end(), [](const auto* a, const auto* b) {
        return a->GetTypeNumber() < b->GetTypeNumber();
    });
    std::cout << "Loading QelPLIB registered " << types.size() << " entity types with the runtime, type numbers "
              << (*lowest)->GetTypeNumber() << " to " << (*highest)->GetTypeNumber() << ".\n";
}

// Follows each class's its_superclass through the admin the visitor was given. QelEntityVisitor is a virtual
// base, built by the most derived class: the admin reaches it only when this constructor names it.
class SuperclassPrinter : public plib::EXPRESS_CLASSES_PLIB_Visitor {
public:
    explicit SuperclassPrinter(QEL_BASE::QelAbstractObjectAdmin* admin)
        : QEL_BASE::QelEntityVisitor(admin), EXPRESS_CLASSES_PLIB_Visitor(admin) {}

    void VisitCLASS(plib::CLASS* entity) override {
        const int number = entity->GetMember("its_superclass")->GetQelLink();
        std::cout << "   #" << entity->GetEntityNumber() << " " << entity->GetQelClassName() << ": its superclass is #"
                  << number;
        if (QEL_BASE::QelEntity* superclass = GetObjectAdmin()->GetEntity(number)) {
            std::cout << ", a " << superclass->GetQelClassName() << " with code "
                      << superclass->GetMember("code")->ToString();
        }
        std::cout << "\n";
    }
    // Dispatch goes by the instance's own class, so an ITEM_CLASS comes here and not to VisitCLASS.
    void VisitITEM_CLASS(plib::ITEM_CLASS* entity) override { VisitCLASS(entity); }
};

void WalkTypicalRoad() {
    std::cout << "A typical road through a population, step by step:\n"
              << "1. Create: an object admin makes CLASS_BSU #1, CLASS #2 and ITEM_CLASS #3 (a kind of CLASS).\n";
    QEL_BASE::QelObjectAdmin admin;
    QEL_BASE::QelEntity* bsu = admin.CreateEntity("CLASS_BSU", plib::kSchemaName, 1);
    QEL_BASE::QelEntity* classes[] = {admin.CreateEntity("CLASS", plib::kSchemaName, 2),
                                      admin.CreateEntity("ITEM_CLASS", plib::kSchemaName, 3)};

    std::cout << "2. Set: #1 gets a code and a version; #2 and #3 name #1 in their its_superclass.\n";
    bsu->GetMember("code")->SetQelString("AAA001");
    bsu->GetMember("version")->SetQelString("1");
    for (QEL_BASE::QelEntity* cls : classes) cls->GetMember("its_superclass")->SetQelLink(1);
    std::cout << "   " << bsu->ToString() << "\n";
    for (QEL_BASE::QelEntity* cls : classes) std::cout << "   " << cls->ToString() << "\n";

    std::cout << "3. Resolve: the schema's utility, made with new, installs itself and fills the inverses.\n";
    // The host owns the utility: made with new, it installs itself as the runtime's utility, and deleting the
    // installed one uninstalls it (below, at reset()).
    std::unique_ptr<plib::EXPRESS_CLASSES_PLIB_Utility> utility(new plib::EXPRESS_CLASSES_PLIB_Utility());
    QEL_BASE::QelUtility::GetInstance(true)->ResolveInverseRelations(&admin);

    std::cout << "4. Read the inverse: #1's subclasses, which nothing set, now holds the classes naming #1.\n"
              << "   subclasses of #1: " << bsu->GetMember("subclasses")->ToString() << "\n";

    std::cout << "5. Visit: a visitor follows each class's its_superclass through the admin.\n";
    SuperclassPrinter visitor(&admin);
    for (QEL_BASE::QelEntity* cls : classes) cls->Accept(&visitor);

    utility.reset();
    std::cout << "6. Clean up: the host deletes the utility, which uninstalls it; the admin deletes its instances.\n"
              << "More: qel_host --types lists every type; qel_host ENTITY shows one, e.g. qel_host CLASS_BSU.\n";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // A program may be started with an empty argv (argc 0): that too is no arguments.
        if (argc < 2) {
            PrintRegistered();
            WalkTypicalRoad();
            return 0;
        }
        if (argc > 2) return UsageError("one argument at most");
        const std::string argument = argv[1];
        if (argument == "--help") {
            std::cout << kUsage;
        } else if (argument == "--types") {
            PrintTypes();
        } else if (!argument.empty() && argument[0] == '-') {
            return UsageError("unknown option " + argument);
        } else {
            return PrintRecord(argument);
        }
    } catch (const std::exception& e) {
        std::cerr << "qel_host: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
