// The schema utility as the runtime's installed utility implementation: creating one installs it and deletes the
// one before, destroying the installed one uninstalls it, copies and assignments leave the installation alone,
// and the destructor survives a runtime that throws.

#include "ResolutionSupport.h"

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace restest {
namespace {

using plib::EXPRESS_CLASSES_PLIB_Utility;
using QEL_BASE::QelAbstractObjectAdmin;
using QEL_BASE::QelRuntimeObserver;

// Reaches the protected installation slot, as any implementation of the runtime's utility may.
struct Installer : QelUtility {
    using QelUtility::RegisterImplementation;
};

// An implementation of the runtime's utility other than the schema's, which reports its deletion.
class ForeignUtility : public QelUtility {
public:
    explicit ForeignUtility(bool* deleted) : m_deleted(deleted) {}
    ~ForeignUtility() override {
        *m_deleted = true;
        if (GetInstance(false) == this) RegisterImplementation(nullptr);
    }
    void ResolveInverseRelations(QelAbstractObjectAdmin*) override {}

private:
    bool* m_deleted;
};

// A schema utility that reports its deletion; the schema utility's own destructor still runs after it.
class ReportingUtility : public EXPRESS_CLASSES_PLIB_Utility {
public:
    explicit ReportingUtility(bool* deleted) : m_deleted(deleted) {}
    ~ReportingUtility() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

struct HookFailure : std::overflow_error {  // derived from std::runtime_error
    HookFailure() : std::overflow_error("hook failure") {}
};

// Records the installation calls of the runtime and can make one of them throw.
class InstallationObserver : public QelRuntimeObserver {
public:
    enum class Throw { Nothing, RuntimeError, DerivedRuntimeError };

    void OnUtilityGetInstance(bool mustExist) override {
        getInstanceArguments.push_back(mustExist);
        Fail(failGetInstance);
    }
    void OnUtilityRegisterImplementation(QelUtility* implementation) override {
        registered.push_back(implementation);
        Fail(failRegister);
    }

    Throw failGetInstance = Throw::Nothing;
    Throw failRegister = Throw::Nothing;
    std::vector<bool> getInstanceArguments;
    std::vector<QelUtility*> registered;

private:
    static void Fail(Throw what) {
        if (what == Throw::RuntimeError) throw std::runtime_error("hook failure");
        if (what == Throw::DerivedRuntimeError) throw HookFailure();
    }
};

// Observes the runtime while alive, then puts the previous observer back.
class ScopedObserver {
public:
    explicit ScopedObserver(QelRuntimeObserver* observer) : m_previous(QEL_BASE::SetRuntimeObserver(observer)) {}
    ~ScopedObserver() { QEL_BASE::SetRuntimeObserver(m_previous); }
    ScopedObserver(const ScopedObserver&) = delete;
    ScopedObserver& operator=(const ScopedObserver&) = delete;

private:
    QelRuntimeObserver* m_previous;
};

class Installation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(nullptr, QelUtility::GetInstance(false)) << "a test left a utility"; }
    void TearDown() override { EXPECT_EQ(nullptr, QelUtility::GetInstance(false)) << "left installed"; }
};

TEST_F(Installation, FirstIsInstalledAndDeletingItLeavesNone) {
    InstallationObserver observer;
    EXPRESS_CLASSES_PLIB_Utility* utility = nullptr;
    {
        ScopedObserver scope(&observer);
        utility = new EXPRESS_CLASSES_PLIB_Utility();
    }
    EXPECT_EQ(std::vector<QelUtility*>{utility}, observer.registered) << "installed once, and nothing else";
    EXPECT_EQ(utility, QelUtility::GetInstance(false));

    {
        ScopedObserver scope(&observer);
        delete utility;
    }
    EXPECT_EQ((std::vector<QelUtility*>{utility, nullptr}), observer.registered);
    EXPECT_EQ(std::vector<bool>{false}, observer.getInstanceArguments);
    EXPECT_EQ(nullptr, QelUtility::GetInstance(false));
    EXPECT_THROW(QelUtility::GetInstance(true), std::runtime_error);
}

TEST_F(Installation, SecondReplacesAndDeletesTheFirst) {
    bool foreignDeleted = false;
    ASSERT_EQ(nullptr, Installer::RegisterImplementation(new ForeignUtility(&foreignDeleted)));

    bool reportingDeleted = false;
    auto* reporting = new ReportingUtility(&reportingDeleted);
    EXPECT_TRUE(foreignDeleted) << "another implementation is replaced and deleted as well";
    EXPECT_EQ(reporting, QelUtility::GetInstance(false));

    auto* last = new EXPRESS_CLASSES_PLIB_Utility();
    EXPECT_TRUE(reportingDeleted) << "the replaced schema utility is deleted through its base";
    // The replaced one's destructor ran after the newer one was installed, so it left the newer one in place.
    EXPECT_EQ(last, QelUtility::GetInstance(false));
    delete last;
}

TEST_F(Installation, DeletingOneThatIsNotInstalledChangesNothing) {
    bool foreignDeleted = false;
    ForeignUtility foreign(&foreignDeleted);  // uninstalls itself when it goes

    auto* utility = new EXPRESS_CLASSES_PLIB_Utility();
    // Taken back out of the installation, so that another implementation stands in its place.
    ASSERT_EQ(utility, Installer::RegisterImplementation(&foreign));

    InstallationObserver observer;
    {
        ScopedObserver scope(&observer);
        delete utility;
    }
    EXPECT_TRUE(observer.registered.empty()) << "the installation was not touched";
    EXPECT_EQ(&foreign, QelUtility::GetInstance(false));
    EXPECT_FALSE(foreignDeleted);

    // The same with another schema utility installed.
    ASSERT_EQ(&foreign, Installer::RegisterImplementation(nullptr));
    auto* taken = new EXPRESS_CLASSES_PLIB_Utility();
    ASSERT_EQ(taken, Installer::RegisterImplementation(nullptr));
    auto* installed = new EXPRESS_CLASSES_PLIB_Utility();
    delete taken;
    EXPECT_EQ(installed, QelUtility::GetInstance(false));
    delete installed;
}

TEST_F(Installation, CopiesAndAssignmentsLeaveTheInstallationAlone) {
    auto* installed = new EXPRESS_CLASSES_PLIB_Utility();
    InstallationObserver observer;
    {
        ScopedObserver scope(&observer);
        {
            EXPRESS_CLASSES_PLIB_Utility copy(*installed);
            EXPECT_EQ(installed, QelUtility::GetInstance(false)) << "a copy is not installed";

            EXPECT_EQ(&copy, &(copy = *installed));
            EXPECT_EQ(installed, &(*installed = copy));
            EXPECT_EQ(installed, QelUtility::GetInstance(false));
        }
        EXPECT_EQ(installed, QelUtility::GetInstance(false)) << "destroying the copy";
    }
    EXPECT_TRUE(observer.registered.empty());

    // A copy made while nothing is installed stays uninstalled too.
    ASSERT_EQ(installed, Installer::RegisterImplementation(nullptr));
    {
        EXPRESS_CLASSES_PLIB_Utility copy(*installed);
        EXPECT_EQ(nullptr, QelUtility::GetInstance(false));
    }
    delete installed;
    EXPECT_EQ(nullptr, QelUtility::GetInstance(false));
}

struct ThrowingRuntime {
    const char* name;
    InstallationObserver::Throw failGetInstance;
    InstallationObserver::Throw failRegister;
    std::size_t registerCalls;  // what the destructor asked of the installation
};

void PrintTo(const ThrowingRuntime& c, std::ostream* os) { *os << c.name; }

class DestructorWithThrowingRuntime : public Installation, public ::testing::WithParamInterface<ThrowingRuntime> {};

TEST_P(DestructorWithThrowingRuntime, CompletesAndLetsNothingEscape) {
    const ThrowingRuntime& c = GetParam();
    auto* utility = new EXPRESS_CLASSES_PLIB_Utility();
    const auto address = reinterpret_cast<std::uintptr_t>(utility);

    InstallationObserver observer;
    observer.failGetInstance = c.failGetInstance;
    observer.failRegister = c.failRegister;
    {
        ScopedObserver scope(&observer);
        EXPECT_NO_THROW(delete utility);
    }
    EXPECT_EQ(std::vector<bool>{false}, observer.getInstanceArguments);
    EXPECT_EQ(c.registerCalls, observer.registered.size());

    // The failed call changed nothing, so the deleted object is still in the slot: empty it without the observer.
    EXPECT_EQ(address, reinterpret_cast<std::uintptr_t>(Installer::RegisterImplementation(nullptr)));
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, DestructorWithThrowingRuntime,
    ::testing::Values(
        ThrowingRuntime{"GetInstanceThrowsRuntimeError", InstallationObserver::Throw::RuntimeError,
                        InstallationObserver::Throw::Nothing, 0},
        ThrowingRuntime{"GetInstanceThrowsDerivedError", InstallationObserver::Throw::DerivedRuntimeError,
                        InstallationObserver::Throw::Nothing, 0},
        ThrowingRuntime{"RegisterThrowsRuntimeError", InstallationObserver::Throw::Nothing,
                        InstallationObserver::Throw::RuntimeError, 1},
        ThrowingRuntime{"RegisterThrowsDerivedError", InstallationObserver::Throw::Nothing,
                        InstallationObserver::Throw::DerivedRuntimeError, 1}),
    [](const ::testing::TestParamInfo<ThrowingRuntime>& info) { return std::string(info.param.name); });

TEST_F(Installation, ConstructionFailurePropagatesAndKeepsThePreviousOne) {
    bool foreignDeleted = false;
    auto* foreign = new ForeignUtility(&foreignDeleted);
    ASSERT_EQ(nullptr, Installer::RegisterImplementation(foreign));

    InstallationObserver observer;
    observer.failRegister = InstallationObserver::Throw::RuntimeError;
    {
        ScopedObserver scope(&observer);
        EXPECT_THROW(new EXPRESS_CLASSES_PLIB_Utility(), std::runtime_error);
    }
    EXPECT_FALSE(foreignDeleted);
    EXPECT_EQ(foreign, QelUtility::GetInstance(false));
    delete foreign;
}

}  // namespace
}  // namespace restest
