// Entities: answers from the runtime type, members by name, string form, copies, visitors, logging.

#include "TestSupport.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <tuple>

#if defined(_WIN32)
#  include <io.h>
// The descriptor calls under common names, because the Windows runtime spells them with a leading
// underscore. CaptureStandardError is written against these names.
#  define QELTEST_DUP _dup
#  define QELTEST_DUP2 _dup2
#  define QELTEST_CLOSE _close
#  define QELTEST_FILENO _fileno
#else
#  include <unistd.h>
#  define QELTEST_DUP dup
#  define QELTEST_DUP2 dup2
#  define QELTEST_CLOSE close
#  define QELTEST_FILENO fileno
#endif

namespace qeltest {
namespace {

// An entity constructed directly has no runtime type, so type questions get an empty or zero
// answer and not a failure.
TEST(Entity, UntiedEntityAnswersEmpty) {
    Thing thing;
    EXPECT_EQ("", thing.GetQelClassName());
    EXPECT_TRUE(thing.GetMemberNames().empty());
    EXPECT_TRUE(thing.GetQelSuperClasses().empty());
    EXPECT_TRUE(thing.GetQelSubClasses().empty());
    EXPECT_EQ(0, thing.GetNofExplicitMembers());
    EXPECT_EQ(0, thing.GetNofInverseMembers());
    EXPECT_EQ(0, thing.GetExternalMappingStartIndex());
    EXPECT_EQ(0, thing.GetTypeNumberOfEntity());
    EXPECT_EQ(0, thing.GetEntityNumber());
    EXPECT_EQ(nullptr, thing.GetMember("name")) << "no names without a runtime type";

    // Without a member count, the string form lists the members up to the first null.
    thing.SetEntityNumber(5);
    // The first member now has a value and the second does not, so the form shows both the text
    // and $ inside the parentheses.
    thing.name.SetQelString("abc");
    EXPECT_EQ("#5=('abc',$)", thing.ToString());
    Bare bare;
    // With no member at position 0 the listing ends at once, which leaves empty parentheses after
    // the default number 0.
    EXPECT_EQ(nullptr, bare.GetMember(0));
    EXPECT_EQ("#0=()", bare.ToString());
}

TEST(Entity, TiedEntityAnswersFromItsRuntimeType) {
    const std::string name = UniqueName("THING");
    // The class lists and member names are handed over as new vectors that this test does not
    // delete. The member counts are 1 and 1 although two names are given, which matters for the
    // string form below.
    QelEntityRuntimeType* type = new QelEntityRuntimeType(
        name, kSchema, &Thing::New, 1, 1, 1, false,
        new std::vector<std::string>{"QEL_BASE::QelEntity"},
        new std::vector<std::string>{kSchema + "::SUB"},
        new std::vector<std::string>{"name", "ref"}, 4711);
    // Declared before the entity, so that it is destroyed after it and the type outlives its
    // instance.
    std::unique_ptr<QelEntityRuntimeType> owner(type);
    std::unique_ptr<QelEntity> entity(type->CreateInstance());
    ASSERT_NE(nullptr, entity);
    Thing* thing = dynamic_cast<Thing*>(entity.get());
    ASSERT_NE(nullptr, thing);

    EXPECT_EQ(name, entity->GetQelClassName());
    // Compares addresses: the entity hands out the type's own list by reference, not a copy.
    EXPECT_EQ(&type->GetMemberNames(), &entity->GetMemberNames());
    EXPECT_EQ(std::vector<std::string>{"QEL_BASE::QelEntity"}, entity->GetQelSuperClasses());
    EXPECT_EQ(std::vector<std::string>{kSchema + "::SUB"}, entity->GetQelSubClasses());
    EXPECT_EQ(1, entity->GetNofExplicitMembers());
    EXPECT_EQ(1, entity->GetNofInverseMembers());
    EXPECT_EQ(1, entity->GetExternalMappingStartIndex());
    EXPECT_EQ(4711, entity->GetTypeNumberOfEntity());

    // Names are matched to members by position: the first name leads to the first member of Thing,
    // the second to the next one. The result is the member inside this entity.
    EXPECT_EQ(&thing->name, entity->GetMember("name"));
    EXPECT_EQ(&thing->ref, entity->GetMember("ref"));
    EXPECT_EQ(nullptr, entity->GetMember("missing"));

    // Only the explicit members appear: here "name", not the inverse "ref".
    entity->SetEntityNumber(12);
    thing->name.SetQelString("A01");
    // The inverse member gets a value on purpose, so that its absence from the form cannot be
    // explained by its being unset.
    thing->ref.SetQelLink(7);
    EXPECT_EQ("#12=" + name + "('A01')", entity->ToString());
}

TEST(Entity, ToStringListsExplicitMembersInOrder) {
    const std::string name = UniqueName("THING");
    // The final 2 counts both members as explicit, so ref appears here, unlike in the test above.
    std::unique_ptr<QelEntityRuntimeType> type(MakeType(name, &Thing::New, {}, {"name", "ref"}, 2));
    std::unique_ptr<QelEntity> entity(type->CreateInstance());
    entity->SetEntityNumber(3);
    // An unset member still takes up its place as $, which keeps later values at the right
    // position.
    EXPECT_EQ("#3=" + name + "($,$)", entity->ToString());
    dynamic_cast<Thing&>(*entity).ref.SetQelLink(1);
    EXPECT_EQ("#3=" + name + "($,#1)", entity->ToString());

    std::unique_ptr<QelEntityRuntimeType> bareType(MakeType(UniqueName("BARE"), &Bare::New));
    std::unique_ptr<QelEntity> bare(bareType->CreateInstance());
    EXPECT_EQ("#0=" + bareType->GetEntityName() + "()", bare->ToString());
}

// A copy is the source's twin; an assigned entity takes the values and stays itself.
TEST(Entity, CopiesCarryNumberAndRuntimeTypeAssignmentKeepsTheTargets) {
    std::unique_ptr<QelEntityRuntimeType> type(MakeType(UniqueName("THING"), &Thing::New, {},
                                                        {"name", "ref"}, 2));
    // Same C++ class but different member names, so a lookup by name reveals which runtime type an
    // entity is tied to.
    std::unique_ptr<QelEntityRuntimeType> otherType(MakeType(UniqueName("OTHER"), &Thing::New, {},
                                                             {"label", "target"}, 2));
    std::unique_ptr<QelEntity> entity(type->CreateInstance());
    entity->SetEntityNumber(8);
    Thing& source = dynamic_cast<Thing&>(*entity);
    source.name.SetQelString("n");

    Thing copied(source);
    EXPECT_EQ(8, copied.GetEntityNumber());
    EXPECT_EQ(type->GetEntityName(), copied.GetQelClassName());
    // The copy must resolve names to its own member and not to the one in the source.
    EXPECT_EQ(&copied.name, copied.GetMember("name"));
    EXPECT_EQ(entity->ToString(), copied.ToString());

    std::unique_ptr<QelEntity> other(otherType->CreateInstance());
    other->SetEntityNumber(9);
    Thing& tied = dynamic_cast<Thing&>(*other);
    // Only the values move: number 9 and the names label and target remain, while the text n
    // arrives from the source.
    tied = source;
    EXPECT_EQ("#9=" + otherType->GetEntityName() + "('n',$)", tied.ToString());
    EXPECT_EQ(&tied.name, tied.GetMember("label"));
    EXPECT_EQ(nullptr, tied.GetMember("name"));

    Thing untied;
    untied = source;
    // Assignment does not tie an untied entity either: it takes the text but keeps number 0 and
    // has no class name in its form.
    EXPECT_EQ("#0=('n',$)", untied.ToString());
}

TEST(Entity, OnlySchemaEntitiesGoIntoTheObjectTree) {
    Thing thing;
    QelExternalMappingEntity mapping;
    EXPECT_TRUE(thing.InsertInObjTree());
    EXPECT_FALSE(mapping.InsertInObjTree());
    // Asked through the base reference as well, to show that the answer comes from the object's
    // own class.
    EXPECT_FALSE(static_cast<QelEntity&>(mapping).InsertInObjTree());
}

class MappingVisitor : public QelEntityVisitor {
public:
    using QelEntityVisitor::QelEntityVisitor;
    // Records the pointer it receives, so a test can check both how often the operation ran and
    // for which object.
    void VisitQelExternalMappingEntity(QelExternalMappingEntity* entity) override {
        visited.push_back(entity);
    }
    std::vector<QelExternalMappingEntity*> visited;
};

TEST(EntityVisitor, ExternalMappingEntityDispatchesToItsOperation) {
    QelExternalMappingEntity mapping;
    QelEntity& entity = mapping;
    MappingVisitor visitor;
    entity.Accept(&visitor);
    EXPECT_EQ(std::vector<QelExternalMappingEntity*>{&mapping}, visitor.visited);
    entity.Accept(nullptr);

    QelEntityVisitor base;
    entity.Accept(&base);  // the base operation does nothing

    QelExternalMappingEntity copy(mapping);
    copy.Accept(&visitor);
    // One entry from the first entity and one from its copy. The visits with a null and with a
    // base visitor in between added nothing here.
    EXPECT_EQ(2u, visitor.visited.size());
}

TEST(EntityVisitor, KeepsTheAdministrationItWasGiven) {
    QelObjectAdmin admin;
    MappingVisitor withAdmin(&admin);
    MappingVisitor without;
    EXPECT_EQ(&admin, withAdmin.GetObjectAdmin());
    EXPECT_EQ(nullptr, without.GetObjectAdmin());

    // Both copy construction and assignment have to carry the administration pointer along; the
    // visitor built without one picks it up by assignment.
    MappingVisitor copied(withAdmin);
    EXPECT_EQ(&admin, copied.GetObjectAdmin());
    without = withAdmin;
    EXPECT_EQ(&admin, without.GetObjectAdmin());
}

// What action writes to standard error. Captured at the descriptor, not through std::cerr: a
// Windows DLL linked with -static has a std::cerr of its own.
std::string CaptureStandardError(const std::function<void()>& action) {
    std::FILE* file = std::tmpfile();
    // Without a file the action is not run at all. The recorded failure marks the test as failed,
    // and the empty result lets it go on.
    if (!file) {
        ADD_FAILURE() << "no temporary file";
        return "";
    }
    // Flushed before the switch, so that text buffered earlier goes to the real standard error and
    // not into the capture.
    std::cerr.flush();
    std::fflush(stderr);
    // Keeps a second descriptor for the real standard error, because the next call closes
    // descriptor 2 and points it at the file.
    const int saved = QELTEST_DUP(2);
    QELTEST_DUP2(QELTEST_FILENO(file), 2);
    action();
    // Flushed again while descriptor 2 still leads to the file; otherwise buffered output would
    // appear on the real standard error.
    std::cerr.flush();
    std::fflush(stderr);
    QELTEST_DUP2(saved, 2);
    QELTEST_CLOSE(saved);

    std::string text;
    // Writing left the file position at the end, so reading has to start over from the beginning.
    std::rewind(file);
    // The character is held as an int so that EOF stays distinct from a byte with the value 255.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    // Closing also removes the file, as tmpfile promises.
    std::fclose(file);
    return text;
}

// A visitor that logs, as the schema visitor's default operations do.
class LoggingVisitor : public QelEntityVisitor {
public:
    using QelEntityVisitor::Log;
};

// Puts the default sink back whatever a test installed.
class LogSinkTest : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early. The sinks installed below capture local
    // variables of the test body by reference, so they must not remain installed after it.
    void TearDown() override { SetLogSink(nullptr); }
};

TEST_F(LogSinkTest, SinkReceivesEveryMessage) {
    using Record = std::tuple<QelEntity*, std::string, QelLogLevel>;
    std::vector<Record> first, second;
    // SetLogSink returns the sink it replaces. An empty function stands for the default, which is
    // why the result tests false here.
    EXPECT_FALSE(SetLogSink([&](QelEntity* e, const std::string& m, QelLogLevel l) {
        first.emplace_back(e, m, l);
    })) << "the default was installed";

    Thing thing;
    LoggingVisitor visitor;
    visitor.Log(&thing, "not implemented so far", QelLogWarning);
    visitor.Log(nullptr, "no entity", QelLogError);
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(Record(&thing, "not implemented so far", QelLogWarning), first[0]);
    EXPECT_EQ(Record(nullptr, "no entity", QelLogError), first[1]);
    // Pins the numeric value of the level, so reordering the enumeration would fail here.
    EXPECT_EQ(1, static_cast<int>(QelLogWarning));

    QelLogSink previous = SetLogSink([&](QelEntity* e, const std::string& m, QelLogLevel l) {
        second.emplace_back(e, m, l);
    });
    ASSERT_TRUE(previous);
    // Only the newly installed sink gets this message: the first list stays at two entries and the
    // second goes to one.
    visitor.Log(&thing, "to the second", QelLogInfo);
    EXPECT_EQ(2u, first.size());
    EXPECT_EQ(1u, second.size());
    // The returned sink is still callable after being replaced and writes to the first list, which
    // grows from two entries to three.
    previous(nullptr, "through the returned sink", QelLogDebug);
    EXPECT_EQ(3u, first.size());
}

TEST_F(LogSinkTest, DefaultWritesOneLineOnStandardError) {
    std::unique_ptr<QelEntityRuntimeType> type(MakeType("CLASS_BSU_" + UniqueName("T"), &Thing::New));
    std::unique_ptr<QelEntity> entity(type->CreateInstance());
    entity->SetEntityNumber(12);

    // Installs a silent sink first, so the next line has something to undo and the output checked
    // below proves that null restores the default.
    SetLogSink([](QelEntity*, const std::string&, QelLogLevel) {});
    SetLogSink(nullptr);  // back to the default
    LoggingVisitor visitor;
    const std::string written = CaptureStandardError([&] {
        visitor.Log(entity.get(), "not implemented so far", QelLogWarning);
        visitor.Log(nullptr, "boom", QelLogError);
    });

    // A line holds the level, then #number and class name, then the message. Without an entity the
    // word null takes the place of number and name.
    EXPECT_EQ("QelBase warning #12 " + type->GetEntityName() + ": not implemented so far\n"
              "QelBase error null: boom\n",
              written);
}

// A host's own classes, written with the plain signatures of the runtime's virtual operations,
// override them: callers holding the runtime's types reach the host's operations, and so does the
// runtime itself (an aggregation writing its elements).
class HostEntity : public Thing {
public:
    // The override keyword turns a changed signature in the runtime into a compile error here. The
    // number 7 is never set on the entity, so seeing it proves that this operation was reached.
    int GetEntityNumber() override { return 7; }
    const std::string ToString() override { return "#7=HOST()"; }
};

class HostAdmin : public QelAbstractObjectAdmin {
public:
    unsigned int GetAdminId() override { return 4242; }
    QelEntity* GetEntity(int entityNumber) override {
        // Knows the one number 7 and answers null for others, as the runtime's own administration
        // does for an unknown number.
        if (entityNumber != 7) {
            return nullptr;
        }
        return &entity;
    }

    // Held by value, so the pointer from GetEntity is valid only while the HostAdmin lives and
    // must not be deleted by the caller.
    HostEntity entity;
};

class HostText : public QelString {
public:
    const std::string ToString() override { return "'host'"; }
};

TEST(HostClasses, OverrideWithThePlainSignatures) {
    HostAdmin host;
    QelAbstractObjectAdmin& admin = host;
    EXPECT_EQ(4242u, admin.GetAdminId());
    QelEntity* entity = admin.GetEntity(7);
    ASSERT_EQ(&host.entity, entity);
    EXPECT_EQ(nullptr, admin.GetEntity(8));
    EXPECT_EQ(7, entity->GetEntityNumber());
    EXPECT_EQ("#7=HOST()", entity->ToString());

    QelAggregation aggregation;
    // No text is ever set. The form below can only come from the host's ToString, called by the
    // aggregation through the base type.
    aggregation.AddValue(new HostText);
    EXPECT_EQ("('host')", aggregation.ToString());
}

}  // namespace
}  // namespace qeltest
