#ifndef QELBASE_TESTS_TESTSUPPORT_H
#define QELBASE_TESTS_TESTSUPPORT_H

// Small entity classes and helpers shared by the runtime's tests.

#include <QelBase/QelBase.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qeltest {

using namespace QEL_BASE;

inline const std::string kSchema = "QELTEST_SCHEMA";

// Entities alive right now, so that tests see creations and deletions.
inline int g_liveEntities = 0;

struct LiveToken {
    LiveToken() { ++g_liveEntities; }
    LiveToken(const LiveToken&) { ++g_liveEntities; }
    LiveToken& operator=(const LiveToken&) = default;
    ~LiveToken() { --g_liveEntities; }
};

// An entity with two attributes, built like the schema's classes: a member table over
// attribute objects held by value.
class Thing : public virtual QelEntity {
public:
    static QelEntity* New() { return new Thing; }

    Thing() = default;
    Thing(const Thing& other) : QelEntity(other), name(other.name), ref(other.ref) {}
    Thing& operator=(const Thing& other) {
        QelEntity::operator=(other);
        name = other.name;
        ref = other.ref;
        return *this;
    }

    using QelEntity::GetMember;
    QelAttribute* GetMember(int index) override {
        return index >= 0 && index < 2 ? m_members[index] : nullptr;
    }
    void Accept(QelEntityVisitor*) override {}

    QelString name;
    QelLink ref;

private:
    QelAttribute* m_members[2] = {&name, &ref};
    LiveToken m_token;
};

// A subtype of Thing, to check that instance lists and type tests tell exact types apart.
class SubThing : public virtual Thing {
public:
    static QelEntity* New() { return new SubThing; }
};

// An entity without attributes.
class Bare : public virtual QelEntity {
public:
    static QelEntity* New() { return new Bare; }
    void Accept(QelEntityVisitor*) override {}

private:
    LiveToken m_token;
};

// A name no other test uses: registrations last for the whole process.
inline std::string UniqueName(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "_" + test->name() + "_" + name;
}

inline QelEntityRuntimeType* MakeType(const std::string& entityName,
                                      QelEntityRuntimeType::Creator creator,
                                      const std::vector<std::string>& superClasses = {},
                                      const std::vector<std::string>& memberNames = {},
                                      int nofExplicitMembers = 0, int nofInverseMembers = 0) {
    std::vector<std::string> supers = {"QEL_BASE::QelEntity"};
    for (const std::string& superClass : superClasses) {
        supers.push_back(kSchema + "::" + superClass);
    }
    return new QelEntityRuntimeType(entityName, kSchema, creator, nofExplicitMembers,
                                    nofInverseMembers, 0, false,
                                    new std::vector<std::string>(supers), nullptr,
                                    new std::vector<std::string>(memberNames), 0);
}

inline QelEntityRuntimeType* Register(QelEntityRuntimeType* type) {
    QelRuntimeRegistry::GetInstance()->RegisterEntityRuntimeType(type, "");
    return type;
}

// Installs an observer for the scope, then puts the previous one back.
class ScopedObserver {
public:
    explicit ScopedObserver(QelRuntimeObserver* observer)
        : m_previous(SetRuntimeObserver(observer)) {}
    ~ScopedObserver() { SetRuntimeObserver(m_previous); }
    ScopedObserver(const ScopedObserver&) = delete;
    ScopedObserver& operator=(const ScopedObserver&) = delete;

private:
    QelRuntimeObserver* m_previous;
};

// Records the hooks called and throws from the one named in failIn.
class RecordingObserver : public QelRuntimeObserver {
public:
    struct Failure : std::runtime_error {
        Failure() : std::runtime_error("hook failure") {}
    };

    void OnRegistryGetInstance() override { Called("OnRegistryGetInstance"); }
    void OnAdd(const std::vector<std::string>*, const std::string&, bool) override {
        Called("OnAdd");
    }
    void OnEntityRuntimeTypeConstructed(const std::string& entityName) override {
        Called("OnEntityRuntimeTypeConstructed " + entityName);
    }
    void OnRegisterEntityRuntimeType(const QelEntityRuntimeType& type,
                                     const std::string& key) override {
        Called("OnRegisterEntityRuntimeType " + type.GetEntityName() + " key=" + key);
    }
    void OnUtilityGetInstance(bool mustExist) override {
        Called(std::string("OnUtilityGetInstance ") + (mustExist ? "true" : "false"));
    }
    void OnUtilityRegisterImplementation(QelUtility*) override {
        Called("OnUtilityRegisterImplementation");
    }

    std::string failIn;  // the start of a recorded call, such as "OnAdd"
    std::vector<std::string> calls;

private:
    void Called(const std::string& call) {
        calls.push_back(call);
        if (!failIn.empty() && call.compare(0, failIn.size(), failIn) == 0) {
            throw Failure();
        }
    }
};

}  // namespace qeltest

#endif
