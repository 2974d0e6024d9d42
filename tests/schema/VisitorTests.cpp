// The entity visitor: dispatch by the instance's own class, the log line of an operation the client did not
// override, and which constructor of the virtual base QelEntityVisitor runs.

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace schema_test {
namespace {

using Visitor = plib::EXPRESS_CLASSES_PLIB_Visitor;

class BsuVisitor : public Visitor {
public:
    void VisitCLASS_BSU(plib::CLASS_BSU* entity) override { visited.push_back(entity); }
    std::vector<plib::CLASS_BSU*> visited;
};

class ForeignVisitor : public QEL_BASE::QelEntityVisitor {};

void ExpectOneLogLine(const LogCapture& log, QelEntity* entity) {
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ(entity, log.entries[0].entity);
    EXPECT_EQ(kNotImplemented, log.entries[0].message);
    EXPECT_EQ(1, log.entries[0].level);
}

TEST(Visitor, OverriddenVisitGetsItsClassOnlyAndTheRestLogs) {
    EntityPtr bsu(qel_test::New<plib::CLASS_BSU>());
    EntityPtr basic(qel_test::New<plib::BASIC_SEMANTIC_UNIT>());
    BsuVisitor visitor;
    LogCapture log;

    bsu->Accept(&visitor);
    ASSERT_EQ(1u, visitor.visited.size());
    EXPECT_EQ(bsu.get(), static_cast<QelEntity*>(visitor.visited[0]));
    EXPECT_TRUE(log.entries.empty());

    // A supertype's instance reaches its own visit, which the client left alone.
    basic->Accept(&visitor);
    EXPECT_EQ(1u, visitor.visited.size());
    ExpectOneLogLine(log, basic.get());
}

TEST(Visitor, NullAndForeignVisitorsDoNothing) {
    EntityPtr bsu(qel_test::New<plib::CLASS_BSU>());
    LogCapture log;
    bsu->Accept(nullptr);
    ForeignVisitor foreign;
    bsu->Accept(&foreign);
    EXPECT_TRUE(log.entries.empty());
}

TEST(Visitor, DirectCallsLogTheirEntity) {
    Visitor visitor;
    {
        LogCapture log;
        visitor.VisitCLASS_BSU(nullptr);
        ExpectOneLogLine(log, nullptr);
    }
    {
        LogCapture log;
        QEL_BASE::QelExternalMappingEntity mapping;
        visitor.VisitQelExternalMappingEntity(&mapping);
        ExpectOneLogLine(log, &mapping);
    }
    {
        // The entity handed on is the object's QelEntity part, not the address of the class's own part.
        LogCapture log;
        EntityPtr illustration(qel_test::New<plib::A6_ILLUSTRATION>());
        visitor.VisitA6_ILLUSTRATION(dynamic_cast<plib::A6_ILLUSTRATION*>(illustration.get()));
        ExpectOneLogLine(log, illustration.get());
    }
}

// The catalogue row: a subtype is dispatched to its own visit, never its supertype's.
TEST(Visitor, SubtypeIsNotVisitedAsItsSupertype) {
    struct Relationships : Visitor {
        void VisitCLASS_DOCUMENT_RELATIONSHIP(plib::CLASS_DOCUMENT_RELATIONSHIP*) override { calls.push_back("own"); }
        void VisitCLASS_BSU_RELATIONSHIP(plib::CLASS_BSU_RELATIONSHIP*) override { calls.push_back("supertype"); }
        std::vector<std::string> calls;
    } visitor;
    EntityPtr entity(qel_test::New<plib::CLASS_DOCUMENT_RELATIONSHIP>());
    entity->Accept(&visitor);
    EXPECT_EQ(std::vector<std::string>{"own"}, visitor.calls);
}

TEST(Visitor, AdministrationReachesTheBaseOfAVisitorOfExactlyThatClass) {
    QEL_BASE::QelObjectAdmin admin;
    EXPECT_EQ(&admin, Visitor(&admin).GetObjectAdmin());
    EXPECT_EQ(nullptr, Visitor(nullptr).GetObjectAdmin());
    EXPECT_EQ(nullptr, Visitor().GetObjectAdmin());
    Visitor original(&admin);
    EXPECT_EQ(&admin, Visitor(original).GetObjectAdmin());
    Visitor assigned;
    assigned = original;
    EXPECT_EQ(&admin, assigned.GetObjectAdmin());
}

// QelEntityVisitor is a virtual base: the most derived class's constructor picks its constructor.
TEST(Visitor, ClientClassDecidesWhichBaseConstructorRuns) {
    struct OnlyThroughTheMiddle : Visitor {
        explicit OnlyThroughTheMiddle(QEL_BASE::QelAbstractObjectAdmin* admin) : Visitor(admin) {}
    };
    struct NamingTheBase : Visitor {
        explicit NamingTheBase(QEL_BASE::QelAbstractObjectAdmin* admin) : QEL_BASE::QelEntityVisitor(admin), Visitor() {}
    };
    QEL_BASE::QelObjectAdmin admin;
    EXPECT_EQ(nullptr, OnlyThroughTheMiddle(&admin).GetObjectAdmin());
    EXPECT_EQ(&admin, NamingTheBase(&admin).GetObjectAdmin());
}

// The way the README shows: a client visitor that wants the population names the virtual base in its
// constructor too, and finds what an instance refers to through the admin in its visits.
class SuperclassCodes : public plib::EXPRESS_CLASSES_PLIB_Visitor {
public:
    explicit SuperclassCodes(QEL_BASE::QelAbstractObjectAdmin* admin)
        : QEL_BASE::QelEntityVisitor(admin), EXPRESS_CLASSES_PLIB_Visitor(admin) {}

    void VisitCLASS(plib::CLASS* entity) override {
        QelEntity* superclass = GetObjectAdmin()->GetEntity(entity->GetMember("its_superclass")->GetQelLink());
        codes.push_back(superclass ? superclass->GetMember("code")->ToString() : "none");
    }

    std::vector<std::string> codes;
};

TEST(Visitor, ClientVisitorNamingTheBaseReachesThePopulation) {
    QEL_BASE::QelObjectAdmin admin;
    admin.CreateEntity("CLASS_BSU", kSchema, 1)->GetMember(0)->SetQelString("AAA001");
    QelEntity* linked = admin.CreateEntity("CLASS", kSchema, 2);
    linked->GetMember("its_superclass")->SetQelLink(1);
    QelEntity* dangling = admin.CreateEntity("CLASS", kSchema, 3);
    dangling->GetMember("its_superclass")->SetQelLink(9);

    SuperclassCodes visitor(&admin);
    ASSERT_EQ(&admin, visitor.GetObjectAdmin());
    linked->Accept(&visitor);
    dangling->Accept(&visitor);
    EXPECT_EQ((std::vector<std::string>{"'AAA001'", "none"}), visitor.codes);
}

}  // namespace
}  // namespace schema_test
