// Loading the schema library at run time into a process that has the runtime but was not linked with the
// library: the load registers the 217 entity types, in schema order, after the enumeration literal maps are
// full; unloading leaves them registered, and a load after that replaces them.

#include "SchemaLibrary.h"

#include <QelBase/QelBase.h>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace loadtest {
namespace {

using QEL_BASE::QelEntityRuntimeType;
using QEL_BASE::QelRuntimeRegistry;

// The entity types in schema order, as the generator's catalogue lists them.
const char* const kSchemaOrder[] = {
#define QEL_CATALOGUE_ENTITY(N) #N,
#include "schema/SchemaCatalogue.inc"
};
constexpr int kTypeCount = 217;
static_assert(sizeof(kSchemaOrder) / sizeof(kSchemaOrder[0]) == kTypeCount, "the catalogue lists every entity type");

// Watches the registration that the load runs. At its first call into the runtime (fetching the registry) it
// looks up the library being loaded and notes how full each literal map is by then.
class LoadObserver : public QEL_BASE::QelRuntimeObserver {
public:
    void OnRegistryGetInstance() override {
        if (++fetches > 1) return;
        fetchedBeforeFirstAdd = resets + appends == 0;
        DynamicLibrary loading = DynamicLibrary::IfLoaded(kLibrary);
        libraryFound = loading.IsLoaded();
        for (const Enumeration& e : Enumerations()) {
            const LiteralMap* map = MapOf(loading, e);
            mapSizesAtFirstFetch.push_back(map ? static_cast<int>(map->size()) : -1);
        }
    }
    void OnAdd(const std::vector<std::string>*, const std::string&, bool reset) override {
        ++(reset ? resets : appends);
    }
    void OnEntityRuntimeTypeConstructed(const std::string&) override { ++constructions; }
    void OnRegisterEntityRuntimeType(const QelEntityRuntimeType&, const std::string&) override { ++registrations; }

    int fetches = 0, resets = 0, appends = 0, constructions = 0, registrations = 0;
    bool fetchedBeforeFirstAdd = false;
    bool libraryFound = false;
    std::vector<int> mapSizesAtFirstFetch;
};

void ExpectSchemaTypesInOrder(const std::vector<QelEntityRuntimeType*>& types) {
    ASSERT_EQ(static_cast<std::size_t>(kTypeCount), types.size());
    for (int k = 0; k < kTypeCount; ++k) {
        EXPECT_EQ(kSchemaOrder[k], types[k]->GetEntityName()) << "registration " << k + 1;
        EXPECT_EQ(kSchema, types[k]->GetSchemaName());
        EXPECT_EQ(3546 + k, types[k]->GetTypeNumber());
    }
}

TEST(Loading, LoadRegistersEveryTypeAndUnloadingKeepsThem) {
    QelRuntimeRegistry* registry = QelRuntimeRegistry::GetInstance();
    ASSERT_TRUE(registry->GetEntityRuntimeTypes().empty()) << "types registered before the library was loaded";

    LoadObserver observer;
    QEL_BASE::QelRuntimeObserver* previous = QEL_BASE::SetRuntimeObserver(&observer);
    DynamicLibrary library = DynamicLibrary::Load(kLibrary);
    QEL_BASE::SetRuntimeObserver(previous);
    ASSERT_TRUE(library.IsLoaded()) << kLibrary << ": " << DynamicLibrary::Error();

    // The load ran the registration once, completely.
    EXPECT_EQ(1, observer.fetches);
    EXPECT_TRUE(observer.fetchedBeforeFirstAdd);
    EXPECT_EQ(651, observer.resets);
    EXPECT_EQ(1866, observer.appends);
    EXPECT_EQ(kTypeCount, observer.constructions);
    EXPECT_EQ(kTypeCount, observer.registrations);

    const std::vector<QelEntityRuntimeType*> afterLoad = registry->GetEntityRuntimeTypes();
    ExpectSchemaTypesInOrder(afterLoad);
    for (int k = 0; k < kTypeCount && k < static_cast<int>(afterLoad.size()); ++k) {
        EXPECT_EQ(afterLoad[k], registry->GetEntityRuntimeType(kSchemaOrder[k], kSchema)) << kSchemaOrder[k];
    }

    // Every literal map was full before the registration began, and still is.
    ASSERT_TRUE(observer.libraryFound) << "the library being loaded was not found from within its load";
    ASSERT_EQ(6u, Enumerations().size());
    ASSERT_EQ(Enumerations().size(), observer.mapSizesAtFirstFetch.size());
    for (std::size_t i = 0; i < Enumerations().size(); ++i) {
        const Enumeration& e = Enumerations()[i];
        SCOPED_TRACE(e.name);
        // Exported under the type's name in lower case with the suffix _map.
        std::string lower = e.name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower + "_map", e.map);
        EXPECT_EQ(static_cast<int>(e.literals.size()), observer.mapSizesAtFirstFetch[i]);
        const LiteralMap* map = MapOf(library, e);
        ASSERT_NE(nullptr, map) << Mangled(e.name, e.map, true) << " is not exported";
        EXPECT_EQ(Expected(e), *map);
    }

    // The factory exists and counts as created.
    const bool* created =
        static_cast<const bool*>(library.Symbol(Mangled("EXPRESS_CLASSES_PLIB_Factory", "isInstanceCreated", false)));
    ASSERT_NE(nullptr, created);
    EXPECT_NE(nullptr, KeepFactory(library));
    EXPECT_TRUE(*created);

    // The names stay in the registry's own storage; nothing here calls into the unloaded code.
    ASSERT_TRUE(library.Unload()) << DynamicLibrary::Error();
    EXPECT_EQ(afterLoad, registry->GetEntityRuntimeTypes()) << "unloading changed the registry";
    ExpectSchemaTypesInOrder(registry->GetEntityRuntimeTypes());
    const QelEntityRuntimeType* first = registry->GetEntityRuntimeType("A6_ILLUSTRATION", kSchema);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ((std::vector<std::string>{"used_protocol", "content", "code", "kind_of_content", "width", "height",
                                        "belongs_to"}),
              first->GetMemberNames());
}

// Each load after the first registers the types again over those of the load before, whose code is gone; the
// replaced types go at once, since every admin holding their instances was destroyed before the unloading.
TEST(Loading, ReloadingReplacesTheTypesAndCreatesThroughTheNewCode) {
    QelRuntimeRegistry* registry = QelRuntimeRegistry::GetInstance();
    ASSERT_FALSE(registry->GetEntityRuntimeTypes().empty()) << "runs after a load and an unloading";
    for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        DynamicLibrary library = DynamicLibrary::Load(kLibrary);
        ASSERT_TRUE(library.IsLoaded()) << kLibrary << ": " << DynamicLibrary::Error();
        KeepFactory(library);
        ExpectSchemaTypesInOrder(registry->GetEntityRuntimeTypes());
        {
            QEL_BASE::QelObjectAdmin admin;
            QEL_BASE::QelEntity* bsu = admin.CreateEntity("CLASS_BSU", kSchema, 1);
            bsu->GetMember(0)->SetQelString("AAA001");
            EXPECT_EQ("#1=CLASS_BSU('AAA001',$,$)", bsu->ToString());
        }
        ASSERT_TRUE(library.Unload()) << DynamicLibrary::Error();
    }
}

// The factory is exported with all its members, the copy operations included.
TEST(Loading, FactoryIsExportedWithAllItsMembers) {
    DynamicLibrary library = DynamicLibrary::Load(kLibrary);
    ASSERT_TRUE(library.IsLoaded()) << kLibrary << ": " << DynamicLibrary::Error();
    KeepFactory(library);
    const std::string factory = MangledClass("EXPRESS_CLASSES_PLIB_Factory");
    const struct {
        const char* member;
        const char* mangled;  // after the class
    } members[] = {
        {"GetInstance()", "11GetInstanceEv"},
        {"copy constructor", "C1ERKS0_"},
        {"copy assignment", "aSERKS0_"},
        {"destructor", "D1Ev"},
        {"instance", "8instanceE"},
        {"isInstanceCreated", "17isInstanceCreatedE"},
    };
    for (const auto& m : members) EXPECT_NE(nullptr, library.Symbol(factory + m.mangled)) << m.member;
    ASSERT_TRUE(library.Unload()) << DynamicLibrary::Error();
}

}  // namespace
}  // namespace loadtest
