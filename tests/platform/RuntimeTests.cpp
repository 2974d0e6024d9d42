// Runtime types, registry, factory lists, utility installation and the observer seam.

#include "TestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace qeltest {
namespace {

int g_creations = 0;
QelEntity* CountingNew() {
    ++g_creations;
    return new Thing;
}
QelEntity* NoInstance() { return nullptr; }

TEST(EntityRuntimeType, KeepsWhatItWasGiven) {
    QelEntityRuntimeType type("NAME", "SCHEMA", &Thing::New, 3, 2, 1, true,
                              new std::vector<std::string>{"QEL_BASE::QelEntity", "SCHEMA::A"},
                              nullptr, new std::vector<std::string>{"a", "b", "c", "d", "e"}, 3546);
    EXPECT_EQ("NAME", type.GetEntityName());
    EXPECT_EQ("SCHEMA", type.GetSchemaName());
    EXPECT_EQ(&Thing::New, type.GetCreator());
    EXPECT_EQ(3, type.GetNofExplicitMembers());
    EXPECT_EQ(2, type.GetNofInverseMembers());
    EXPECT_EQ(1, type.GetExternalMappingStartIndex());
    EXPECT_TRUE(type.GetFlag());
    EXPECT_EQ((std::vector<std::string>{"QEL_BASE::QelEntity", "SCHEMA::A"}),
              type.GetSuperClasses());
    EXPECT_TRUE(type.GetSubClasses().empty()) << "a null list is an empty one";
    EXPECT_EQ(5u, type.GetMemberNames().size());
    EXPECT_EQ(3546, type.GetTypeNumber());
    EXPECT_EQ(nullptr, type.GetInstanceList(1));
}

TEST(EntityRuntimeType, CreateInstanceTiesTheNewEntity) {
    QelEntityRuntimeType type("TIED", "SCHEMA", &CountingNew, 0, 0, 0, false, nullptr, nullptr,
                              nullptr, 0);
    const int before = g_creations;
    std::unique_ptr<QelEntity> entity(type.CreateInstance());
    EXPECT_EQ(before + 1, g_creations);
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ("TIED", entity->GetQelClassName());

    QelEntityRuntimeType none("NONE", "SCHEMA", nullptr, 0, 0, 0, false, nullptr, nullptr,
                              nullptr, 0);
    EXPECT_EQ(nullptr, none.CreateInstance());
    QelEntityRuntimeType empty("EMPTY", "SCHEMA", &NoInstance, 0, 0, 0, false, nullptr, nullptr,
                               nullptr, 0);
    EXPECT_EQ(nullptr, empty.CreateInstance());
}

TEST(Registry, FindsTypesByEntityAndSchemaName) {
    QelRuntimeRegistry* registry = QelRuntimeRegistry::GetInstance();
    ASSERT_NE(nullptr, registry);
    EXPECT_EQ(registry, QelRuntimeRegistry::GetInstance());

    const std::string first = UniqueName("FIRST");
    const std::string second = UniqueName("SECOND");
    QelEntityRuntimeType* a = Register(MakeType(first, &Thing::New));
    QelEntityRuntimeType* b = Register(MakeType(second, &Thing::New));

    EXPECT_EQ(a, registry->GetEntityRuntimeType(first, kSchema));
    EXPECT_EQ(b, registry->GetEntityRuntimeType(second, kSchema));
    EXPECT_EQ(nullptr, registry->GetEntityRuntimeType(first, "OTHER_SCHEMA"));
    EXPECT_EQ(nullptr, registry->GetEntityRuntimeType(UniqueName("UNKNOWN"), kSchema));
    EXPECT_EQ(nullptr, registry->GetEntityRuntimeType(kSchema, first)) << "names swapped";

    const std::vector<QelEntityRuntimeType*>& all = registry->GetEntityRuntimeTypes();
    auto posA = std::find(all.begin(), all.end(), a);
    auto posB = std::find(all.begin(), all.end(), b);
    ASSERT_NE(all.end(), posA);
    EXPECT_EQ(posA + 1, posB) << "registration order";
}

TEST(Registry, SameNamesInAnotherSchemaAreAnotherType) {
    const std::string name = UniqueName("NAME");
    QelEntityRuntimeType* ours = Register(MakeType(name, &Thing::New));
    QelEntityRuntimeType* theirs = new QelEntityRuntimeType(
        name, "OTHER_SCHEMA", &Thing::New, 0, 0, 0, false, nullptr, nullptr, nullptr, 0);
    QelRuntimeRegistry::GetInstance()->RegisterEntityRuntimeType(theirs, "");
    EXPECT_EQ(ours, QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(name, kSchema));
    EXPECT_EQ(theirs,
              QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(name, "OTHER_SCHEMA"));
}

// A library loaded a second time registers its names again, with new creators.
TEST(Registry, SecondRegistrationReplacesTheFirst) {
    QelRuntimeRegistry* registry = QelRuntimeRegistry::GetInstance();
    const std::string name = UniqueName("RELOADED");
    QelEntityRuntimeType* old = Register(MakeType(name, &Thing::New));
    QelEntityRuntimeType* after = Register(MakeType(UniqueName("AFTER"), &Thing::New));
    QelObjectAdmin admin;
    QelEntity* early = admin.CreateEntity(name, kSchema, 1);

    QelEntityRuntimeType* fresh = Register(MakeType(name, &CountingNew));
    EXPECT_EQ(fresh, registry->GetEntityRuntimeType(name, kSchema));
    const std::vector<QelEntityRuntimeType*>& all = registry->GetEntityRuntimeTypes();
    EXPECT_EQ(all.end(), std::find(all.begin(), all.end(), old));
    auto at = std::find(all.begin(), all.end(), fresh);
    ASSERT_NE(all.end(), at);
    EXPECT_EQ(after, *(at + 1)) << "in the old one's place";

    // The instance list moved over; the old type is still alive for the instances tied to it.
    ASSERT_NE(nullptr, fresh->GetInstanceList(admin.GetAdminId()));
    EXPECT_EQ(std::list<QelEntity*>{early}, *fresh->GetInstanceList(admin.GetAdminId()));
    EXPECT_EQ(nullptr, old->GetInstanceList(admin.GetAdminId()));
    EXPECT_EQ(name, old->GetEntityName());
    EXPECT_EQ(name, early->GetQelClassName());

    // New instances come from the new creator and join the same list.
    const int before = g_creations;
    QelEntity* late = admin.CreateEntity(name, kSchema, 2);
    EXPECT_EQ(before + 1, g_creations);
    EXPECT_EQ((std::list<QelEntity*>{early, late}), *fresh->GetInstanceList(admin.GetAdminId()));
}

TEST(Registry, RefusesNullAndTypesItHoldsAlready) {
    QelRuntimeRegistry* registry = QelRuntimeRegistry::GetInstance();
    EXPECT_THROW(registry->RegisterEntityRuntimeType(nullptr, ""), std::invalid_argument);

    const std::string name = UniqueName("HELD");
    QelEntityRuntimeType* held = Register(MakeType(name, &Thing::New));
    const std::size_t count = registry->GetEntityRuntimeTypes().size();
    EXPECT_THROW(registry->RegisterEntityRuntimeType(held, ""), std::invalid_argument);
    EXPECT_EQ(held, registry->GetEntityRuntimeType(name, kSchema));
    EXPECT_EQ(count, registry->GetEntityRuntimeTypes().size());
    EXPECT_EQ(name, held->GetEntityName()) << "still alive";

    // A replaced type that an instance keeps alive is held as well.
    std::unique_ptr<QelEntity> tied(held->CreateInstance());
    Register(MakeType(name, &Thing::New));
    EXPECT_THROW(registry->RegisterEntityRuntimeType(held, ""), std::invalid_argument);
    EXPECT_NE(held, registry->GetEntityRuntimeType(name, kSchema));
}

int g_typesFreed = 0;

class CountedType : public QelEntityRuntimeType {
public:
    explicit CountedType(const std::string& name)
        : QelEntityRuntimeType(name, kSchema, &Thing::New, 2, 0, 0, false, nullptr, nullptr,
                               new std::vector<std::string>{"name", "ref"}, 0) {}
    ~CountedType() override { ++g_typesFreed; }
};

// Whatever keeps instances alive in a case: admins, instances, copies. Released in order.
using Holders = std::vector<std::shared_ptr<void>>;

// The registry keeps a type until it is replaced; a replaced type goes as soon as no instance
// (copies included) is tied to it.
TEST(Registry, AReplacedTypeIsFreedOnceNoInstanceIsTiedToIt) {
    struct Case {
        const char* name;
        std::function<Holders(const std::string& name, QelEntityRuntimeType* type)> tie;
    };
    const Case cases[] = {
        {"no instance ever", [](const std::string&, QelEntityRuntimeType*) { return Holders{}; }},
        {"instances gone before the replacement",
         [](const std::string& name, QelEntityRuntimeType*) {
             QelObjectAdmin admin;
             admin.CreateEntity(name, kSchema, 1);
             return Holders{};
         }},
        {"an instance in an admin",
         [](const std::string& name, QelEntityRuntimeType*) {
             auto admin = std::make_shared<QelObjectAdmin>();
             admin->CreateEntity(name, kSchema, 1);
             return Holders{admin};
         }},
        {"an instance, then its copy",
         [](const std::string& name, QelEntityRuntimeType*) {
             auto admin = std::make_shared<QelObjectAdmin>();
             QelEntity* entity = admin->CreateEntity(name, kSchema, 1);
             return Holders{admin, std::make_shared<Thing>(dynamic_cast<Thing&>(*entity))};
         }},
        {"an instance made without an admin",
         [](const std::string&, QelEntityRuntimeType* type) {
             return Holders{std::shared_ptr<QelEntity>(type->CreateInstance())};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = UniqueName("REPLACED") + "_" + std::to_string(&c - cases);
        QelEntityRuntimeType* type = Register(new CountedType(name));
        g_typesFreed = 0;
        Holders holders = c.tie(name, type);
        EXPECT_EQ(0, g_typesFreed) << "freed before it was replaced";

        Register(MakeType(name, &Thing::New));
        EXPECT_EQ(holders.empty() ? 1 : 0, g_typesFreed) << "at the replacement";
        while (!holders.empty()) {
            holders.erase(holders.begin());
            EXPECT_EQ(holders.empty() ? 1 : 0, g_typesFreed) << holders.size() << " holders left";
        }
    }
}

class TestFactory : public QelObjectFactory {
public:
    using QelObjectFactory::Add;
};

TEST(ObjectFactory, AddResetsOrAppends) {
    struct Case {
        const char* description;
        std::vector<std::string>* before;  // null, or a list handed over elsewhere
        std::string name;
        bool reset;
        std::vector<std::string> expected;
        bool sameList;
    };
    std::vector<std::string> handedOver = {"a"};
    std::vector<std::string> growing = {"a"};
    const std::vector<Case> cases = {
        {"reset null", nullptr, "x", true, {"x"}, false},
        {"reset null, empty name", nullptr, "", true, {}, false},
        {"reset a list", &handedOver, "x", true, {"x"}, false},
        {"reset a list, empty name", &handedOver, "", true, {}, false},
        {"append to null", nullptr, "x", false, {"x"}, false},
        {"append an empty name to null", nullptr, "", false, {""}, false},
        {"append", &growing, "b", false, {"a", "b"}, true},
    };
    TestFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::vector<std::string>* list = c.before;
        factory.Add(list, c.name, c.reset);
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.expected, *list);
        EXPECT_EQ(c.sameList, list == c.before);
        if (list != c.before) {
            delete list;
        }
    }
    EXPECT_EQ(std::vector<std::string>{"a"}, handedOver) << "a reset leaves the old list alone";
}

class TestUtility : public QelUtility {
public:
    void ResolveInverseRelations(QelAbstractObjectAdmin*) override {}
    using QelUtility::RegisterImplementation;
};

// Leaves nothing installed whatever a test did.
class UtilityTest : public ::testing::Test {
protected:
    void TearDown() override { TestUtility::RegisterImplementation(nullptr); }
};

TEST_F(UtilityTest, InstallReplaceAndRemove) {
    EXPECT_EQ(nullptr, QelUtility::GetInstance(false));
    EXPECT_THROW(QelUtility::GetInstance(true), std::runtime_error);

    TestUtility first, second;
    EXPECT_EQ(nullptr, TestUtility::RegisterImplementation(&first));
    EXPECT_EQ(&first, QelUtility::GetInstance(false));
    EXPECT_EQ(&first, QelUtility::GetInstance(true));

    EXPECT_EQ(&first, TestUtility::RegisterImplementation(&second));
    EXPECT_EQ(&second, QelUtility::GetInstance(true));

    EXPECT_EQ(&second, TestUtility::RegisterImplementation(nullptr));
    EXPECT_EQ(nullptr, QelUtility::GetInstance(false));
    EXPECT_THROW(QelUtility::GetInstance(true), std::runtime_error);
}

TEST(RuntimeObserver, HooksSeeTheCalls) {
    RecordingObserver observer;
    ScopedObserver scope(&observer);
    const std::string name = UniqueName("SEEN");
    QelEntityRuntimeType* type = MakeType(name, &Thing::New);
    QelRuntimeRegistry::GetInstance()->RegisterEntityRuntimeType(type, "the key");
    std::vector<std::string>* list = nullptr;
    TestFactory().Add(list, "x", true);
    delete list;
    QelUtility::GetInstance(false);
    TestUtility::RegisterImplementation(nullptr);

    EXPECT_EQ((std::vector<std::string>{
                  "OnEntityRuntimeTypeConstructed " + name,
                  "OnRegistryGetInstance",
                  "OnRegisterEntityRuntimeType " + name + " key=the key",
                  "OnAdd",
                  "OnUtilityGetInstance false",
                  "OnUtilityRegisterImplementation",
              }),
              observer.calls);
}

// A throwing hook makes its call fail before anything changes, and nothing leaks.
TEST(RuntimeObserver, ThrowingHookChangesNothing) {
    RecordingObserver observer;
    ScopedObserver scope(&observer);
    QelRuntimeRegistry* registry = QelRuntimeRegistry::GetInstance();

    observer.failIn = "OnRegistryGetInstance";
    EXPECT_THROW(QelRuntimeRegistry::GetInstance(), RecordingObserver::Failure);

    // The constructor frees the lists it was handed (LeakSanitizer checks).
    observer.failIn = "OnEntityRuntimeTypeConstructed";
    EXPECT_THROW(MakeType(UniqueName("UNBUILT"), &Thing::New, {"A", "B"}, {"m"}, 1),
                 RecordingObserver::Failure);

    // The registry deletes the type it was handed and registers nothing.
    const std::string refused = UniqueName("REFUSED");
    observer.failIn = "";
    QelEntityRuntimeType* type = MakeType(refused, &Thing::New);
    const std::size_t count = registry->GetEntityRuntimeTypes().size();
    observer.failIn = "OnRegisterEntityRuntimeType";
    EXPECT_THROW(registry->RegisterEntityRuntimeType(type, ""), RecordingObserver::Failure);
    EXPECT_EQ(nullptr, registry->GetEntityRuntimeType(refused, kSchema));
    EXPECT_EQ(count, registry->GetEntityRuntimeTypes().size());

    // A refused re-registration leaves the registered type in place, instance lists included.
    const std::string kept = UniqueName("KEPT");
    observer.failIn = "";
    QelEntityRuntimeType* original = Register(MakeType(kept, &Thing::New));
    QelObjectAdmin admin;
    admin.CreateEntity(kept, kSchema, 1);
    QelEntityRuntimeType* replacement = MakeType(kept, &Thing::New);
    observer.failIn = "OnRegisterEntityRuntimeType";
    EXPECT_THROW(registry->RegisterEntityRuntimeType(replacement, ""), RecordingObserver::Failure);
    EXPECT_EQ(original, registry->GetEntityRuntimeType(kept, kSchema));
    ASSERT_NE(nullptr, original->GetInstanceList(admin.GetAdminId()));
    EXPECT_EQ(1u, original->GetInstanceList(admin.GetAdminId())->size());

    observer.failIn = "OnAdd";
    TestFactory factory;
    std::vector<std::string> handedOver = {"a"};
    for (bool reset : {true, false}) {
        std::vector<std::string>* list = &handedOver;
        EXPECT_THROW(factory.Add(list, "x", reset), RecordingObserver::Failure);
        EXPECT_EQ(&handedOver, list);
        EXPECT_EQ(std::vector<std::string>{"a"}, handedOver);
    }
    std::vector<std::string>* none = nullptr;
    EXPECT_THROW(factory.Add(none, "x", false), RecordingObserver::Failure);
    EXPECT_EQ(nullptr, none);

    TestUtility installed, other;
    observer.failIn = "";
    TestUtility::RegisterImplementation(&installed);
    observer.failIn = "OnUtilityRegisterImplementation";
    EXPECT_THROW(TestUtility::RegisterImplementation(&other), RecordingObserver::Failure);
    observer.failIn = "OnUtilityGetInstance";
    EXPECT_THROW(QelUtility::GetInstance(false), RecordingObserver::Failure);
    observer.failIn = "";
    EXPECT_EQ(&installed, QelUtility::GetInstance(true));
    TestUtility::RegisterImplementation(nullptr);
}

TEST(RuntimeObserver, SetRuntimeObserverReturnsThePreviousOne) {
    RecordingObserver first, second;
    QelRuntimeObserver* outside = SetRuntimeObserver(&first);
    EXPECT_EQ(&first, SetRuntimeObserver(&second));
    EXPECT_EQ(&second, SetRuntimeObserver(outside));
}

}  // namespace
}  // namespace qeltest
