// The factory singleton after the load, and its creation run again with the statics set aside: the calls it
// makes into the runtime, in order, and what a failure at the n-th type leaves behind.

#include "RegistrationSupport.h"

#include <memory>
#include <ostream>
#include <stdexcept>

namespace regtest {
namespace {

using QEL_BASE::QelRuntimeObserver;
using Factory = plib::EXPRESS_CLASSES_PLIB_Factory;

// One counter serves all four hooks, so a count of zero shows that none of them fired.
class CountingObserver : public QelRuntimeObserver {
public:
    void OnRegistryGetInstance() override { ++calls; }
    void OnAdd(const std::vector<std::string>*, const std::string&, bool) override { ++calls; }
    void OnEntityRuntimeTypeConstructed(const std::string&) override { ++calls; }
    void OnRegisterEntityRuntimeType(const QelEntityRuntimeType&, const std::string&) override { ++calls; }

    int calls = 0;
};

// The snapshot is taken first, so the last check can tell whether a type object was added, dropped
// or replaced by the two calls.
TEST(FactorySingleton, GetInstanceAfterLoadOnlyReturnsTheInstance) {
    const RegistryState before = RegistryState::Now();
    CountingObserver observer;
    Factory* first = nullptr;
    Factory* second = nullptr;
    {
        // The inner block keeps the observer to the two GetInstance calls; the registry lookups in
        // the checks come after it and must not add to the count.
        ScopedObserver scoped(&observer);
        first = Factory::GetInstance();
        second = Factory::GetInstance();
    }
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(Access::Instance(), first);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Access::IsInstanceCreated());
    EXPECT_EQ(0, observer.calls) << "GetInstance called into the runtime after the load";
    // The entries are compared as pointers, so a type registered again with equal contents would
    // still show up as a difference.
    EXPECT_EQ(before.types, Registry()->GetEntityRuntimeTypes());
}

// Covers copy construction, assignment in both directions and destruction, with the observer in
// place throughout. The local copy is declared after the observer's scope object and so is
// destroyed before it, which puts its destructor under observation too.
TEST(FactorySingleton, CopiesRegisterNothingAndAreNotTheInstance) {
    Factory* const instance = Factory::GetInstance();
    const RegistryState before = RegistryState::Now();
    CountingObserver observer;
    {
        ScopedObserver scoped(&observer);
        Factory copy(*instance);
        EXPECT_NE(instance, &copy);
        // Assignment has to return its left operand, which is why addresses are compared rather
        // than contents.
        EXPECT_EQ(&copy, &(copy = *instance));
        EXPECT_EQ(instance, &(*instance = copy));
        std::unique_ptr<Factory> onHeap(new Factory(copy));
        // The heap copy is destroyed before GetInstance is asked again, so a destructor that
        // cleared the statics or started a new registration would be noticed here.
        onHeap.reset();
        EXPECT_EQ(instance, Factory::GetInstance());
    }
    EXPECT_EQ(0, observer.calls);
    EXPECT_EQ(instance, Access::Instance());
    EXPECT_TRUE(Access::IsInstanceCreated());
    EXPECT_EQ(before.types, Registry()->GetEntityRuntimeTypes());
}

// One entry per hook call, in the order the hooks fired. Fields that a kind does not use stay null
// or empty, so a null list on a kReset entry means that Add was given a null list.
struct Call {
    enum Kind { kFetch, kReset, kAppend, kConstruct, kRegister };
    Kind kind;
    const std::vector<std::string>* list;  // Add's list as it was passed in
    std::string name;                      // Add's name, or the name of the type constructed
    // A bare pointer: the registered type has to be alive still when the test reads the entry
    // after the run.
    const QelEntityRuntimeType* type;      // the type being registered
    std::string key;
};

class RecordingObserver : public QelRuntimeObserver {
public:
    void OnRegistryGetInstance() override { calls.push_back({Call::kFetch, nullptr, "", nullptr, ""}); }
    void OnAdd(const std::vector<std::string>* listBefore, const std::string& name, bool reset) override {
        // Add has a single hook, and its reset flag decides the kind. The pointer is the one from
        // before the call, so a list that the call itself creates is recorded as null here and
        // first appears with the next append.
        calls.push_back({reset ? Call::kReset : Call::kAppend, listBefore, name, nullptr, ""});
    }
    void OnEntityRuntimeTypeConstructed(const std::string& entityName) override {
        calls.push_back({Call::kConstruct, nullptr, entityName, nullptr, ""});
    }
    void OnRegisterEntityRuntimeType(const QelEntityRuntimeType& type, const std::string& key) override {
        calls.push_back({Call::kRegister, nullptr, "", &type, key});
    }

    std::vector<Call> calls;
};

int CountOf(const std::vector<Call>& calls, Call::Kind kind) {
    int n = 0;
    for (const Call& c : calls) n += c.kind == kind ? 1 : 0;
    return n;
}

// Runs the creation once under observation, then replays the recorded calls against a fixed
// pattern. The totals follow from the load: 3 resets for each of 217 types make 651, and 352
// ancestors, 352 descendants and 1162 attribute names make 1866 appends.
TEST(FactoryCreation, MakesTheRegistrationCallsInOrder) {
    const RegistryState before = RegistryState::Now();
    Factory* const loaded = Access::Instance();
    RecordingObserver observer;
    {
        // While this object lives the statics are set aside, so GetInstance has to create a
        // factory instead of returning the loaded one. The outer block ends its life before the
        // check that the loaded instance is back.
        FactorySetAside aside;
        {
            ScopedObserver scoped(&observer);
            Factory* made = Access::GetInstance();
            EXPECT_NE(nullptr, made);
            EXPECT_NE(loaded, made);
        }
        EXPECT_NE(nullptr, Access::Instance());
        EXPECT_TRUE(Access::IsInstanceCreated());
    }
    EXPECT_EQ(loaded, Access::Instance());

    const std::vector<Call>& calls = observer.calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(Call::kFetch, calls.front().kind) << "the registry is fetched before the first Add";
    EXPECT_EQ(1, CountOf(calls, Call::kFetch));
    EXPECT_EQ(651, CountOf(calls, Call::kReset));
    EXPECT_EQ(1866, CountOf(calls, Call::kAppend));
    EXPECT_EQ(kTypeCount, CountOf(calls, Call::kConstruct));
    EXPECT_EQ(kTypeCount, CountOf(calls, Call::kRegister));

    // Per type: three lists, each a reset then its appends, then the construction and the registration.
    const std::string firstEntry[3] = {kRoot, "", ""};
    // Holds, for each of the three lists, the pointer that the previous type's appends used. It is
    // null when that type had no appends, for instance a type without subtypes, and the comparison
    // is then skipped for the next reset.
    const std::vector<std::string>* previousList[3] = {nullptr, nullptr, nullptr};
    std::vector<const QelEntityRuntimeType*> registered;
    std::vector<Names> built[3];
    // Entry 0 is the registry fetch, so the walk over the types starts at 1.
    std::size_t i = 1;
    for (int k = 0; k < kTypeCount; ++k) {
        SCOPED_TRACE(kSchemaOrder[k]);
        for (int l = 0; l < 3; ++l) {
            // Fatal checks guard the index and the kind, because once the walk is out of step each
            // later comparison would be meaningless.
            ASSERT_LT(i, calls.size());
            ASSERT_EQ(Call::kReset, calls[i].kind) << "list " << l;
            EXPECT_EQ(firstEntry[l], calls[i].name) << "list " << l;
            if (k == 0) {
                EXPECT_EQ(nullptr, calls[i].list) << "list " << l << " starts null";
            } else {
                EXPECT_NE(nullptr, calls[i].list) << "list " << l;
            }
            // The same pointer serves every type: the reset gets the list the previous type's appends went to.
            if (previousList[l]) {
                EXPECT_EQ(previousList[l], calls[i].list) << "list " << l;
            }
            Names list;
            // The root entry is a real first element of the supertype list, while an empty name
            // passed to a reset leaves the list empty.
            if (!firstEntry[l].empty()) list.push_back(firstEntry[l]);
            const std::vector<std::string>* appendedTo = nullptr;
            // Steps past the reset, then takes appends until another kind turns up: the next
            // list's reset or, after the third list, the construction.
            for (++i; i < calls.size() && calls[i].kind == Call::kAppend; ++i) {
                // The first append supplies the pointer to compare with, since the reset of the
                // very first type was given null.
                if (!appendedTo) appendedTo = calls[i].list;
                EXPECT_NE(nullptr, calls[i].list);
                EXPECT_EQ(appendedTo, calls[i].list) << "list " << l << " changed within one type";
                list.push_back(calls[i].name);
            }
            previousList[l] = appendedTo;
            built[l].push_back(list);
        }
        // Two more entries are needed, the construction at i and the registration at i + 1.
        ASSERT_LT(i + 1, calls.size());
        ASSERT_EQ(Call::kConstruct, calls[i].kind);
        EXPECT_EQ(kSchemaOrder[k], calls[i].name);
        ++i;
        ASSERT_EQ(Call::kRegister, calls[i].kind);
        EXPECT_EQ("", calls[i].key);
        EXPECT_EQ(kSchemaOrder[k], calls[i].type->GetEntityName());
        registered.push_back(calls[i].type);
        ++i;
    }
    // The walk must have used up the whole recording: 1 fetch, 651 resets, 1866 appends and 217
    // each of constructions and registrations, 2952 in all.
    EXPECT_EQ(calls.size(), i) << "calls after the last registration";

    // After all 217: every type still holds the lists built for it, and took its load-time twin's place.
    ASSERT_EQ(static_cast<std::size_t>(kTypeCount), registered.size());
    for (int k = 0; k < kTypeCount; ++k) {
        SCOPED_TRACE(kSchemaOrder[k]);
        // Compared after the whole run on purpose. The lists are reset and refilled for each type,
        // so a type that merely referred to them would now show the last type's entries.
        EXPECT_EQ(built[0][k], registered[k]->GetSuperClasses());
        EXPECT_EQ(built[1][k], registered[k]->GetSubClasses());
        EXPECT_EQ(built[2][k], registered[k]->GetMemberNames());
        EXPECT_EQ(registered[k], Find(kSchemaOrder[k]));
    }
    EXPECT_EQ(7u, registered.front()->GetMemberNames().size()) << "A6_ILLUSTRATION's names";
    // The type objects are new, yet their records have to equal those from before the run.
    ExpectSameRecords(before);
}

// A type of its own lets the test catch exactly this exception; its text is the name of the type
// at which it was thrown.
struct InjectedFailure : std::runtime_error {
    explicit InjectedFailure(const std::string& entityName) : std::runtime_error(entityName) {}
};

enum class Hook { kConstruction, kRegistration };

struct FailureCase {
    Hook hook;
    // Must lie between 1 and kTypeCount, because the test reads kSchemaOrder[n - 1].
    int n;  // the failing type, counted from 1 in schema order
};

const char* HookName(Hook hook) { return hook == Hook::kConstruction ? "Construction" : "Registration"; }

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in
// messages, so it has to stay in the namespace of FailureCase.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << HookName(c.hook) << " " << c.n; }

// Throws at the n-th construction or registration; remembers the types registered before.
class FailingObserver : public QelRuntimeObserver {
public:
    explicit FailingObserver(const FailureCase& c) : m_case(c) {}

    void OnEntityRuntimeTypeConstructed(const std::string& entityName) override {
        // Counted before the comparison, so n = 1 fails on the first type.
        ++constructions;
        if (m_case.hook == Hook::kConstruction && constructions == m_case.n) throw InjectedFailure(entityName);
    }
    void OnRegisterEntityRuntimeType(const QelEntityRuntimeType& type, const std::string&) override {
        ++registrations;
        if (m_case.hook == Hook::kRegistration && registrations == m_case.n) {
            throw InjectedFailure(type.GetEntityName());
        }
        // Reached only when nothing was thrown, so the failing type never enters the list.
        registered.push_back(&type);
    }

    int constructions = 0;
    int registrations = 0;
    std::vector<const QelEntityRuntimeType*> registered;

private:
    FailureCase m_case;
};

class FactoryFailure : public ::testing::TestWithParam<FailureCase> {};

// With a construction failure at 97, 97 constructions are seen and 96 types registered; schema
// positions 0 to 95 then resolve to the new objects and 96 to 216 to the old ones. The new ones
// stay in the registry afterwards, so later tests must not expect the objects from the load.
TEST_P(FactoryFailure, KeepsEarlierTypesAndLeavesTheStaticsAlone) {
    const FailureCase c = GetParam();
    const RegistryState before = RegistryState::Now();
    Factory* const loaded = Access::Instance();
    FailingObserver observer(c);
    {
        FactorySetAside aside;
        {
            ScopedObserver scoped(&observer);
            try {
                Access::GetInstance();
                ADD_FAILURE() << "GetInstance returned";
            } catch (const InjectedFailure& e) {
                EXPECT_EQ(kSchemaOrder[c.n - 1], std::string(e.what())) << "not the exception thrown";
            }
        }
        // Checked while the statics are still set aside: a failed creation must not have stored an
        // instance or raised the flag.
        EXPECT_EQ(nullptr, Access::Instance());
        EXPECT_FALSE(Access::IsInstanceCreated());
    }
    EXPECT_EQ(loaded, Access::Instance());
    EXPECT_TRUE(Access::IsInstanceCreated());

    // Holds for both hooks, because a type is constructed right before it is registered and the
    // n-th registration therefore fails after n constructions.
    EXPECT_EQ(c.n, observer.constructions) << "went on past the failing type";
    ASSERT_EQ(static_cast<std::size_t>(c.n - 1), observer.registered.size());
    for (int k = 0; k < kTypeCount; ++k) {
        SCOPED_TRACE(kSchemaOrder[k]);
        if (k < c.n - 1) {
            EXPECT_EQ(observer.registered[k], Find(kSchemaOrder[k])) << "registered in this run";
        } else {
            // The snapshot is from the start of this test, so it has the objects current at that
            // moment, including those left by an earlier test's run.
            EXPECT_EQ(before.types[k], Find(kSchemaOrder[k])) << "untouched by this run";
        }
    }
    ExpectSameRecords(before);
}

INSTANTIATE_TEST_SUITE_P(AtTheNthType, FactoryFailure,
                         ::testing::Values(FailureCase{Hook::kConstruction, 1}, FailureCase{Hook::kConstruction, 2},
                                           FailureCase{Hook::kConstruction, 97},
                                           FailureCase{Hook::kConstruction, 217},
                                           FailureCase{Hook::kRegistration, 1}, FailureCase{Hook::kRegistration, 31},
                                           FailureCase{Hook::kRegistration, 217}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // Gives names such as Construction97. GoogleTest requires unique
                             // names without spaces, so the text from PrintTo would not do.
                             return HookName(info.param.hook) + std::to_string(info.param.n);
                         });

}  // namespace
}  // namespace regtest
