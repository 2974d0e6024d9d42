// Assigning one instance of a population to another copies values only: the target keeps its entity number,
// its runtime type and its place in the population, also when it is assigned through a supertype.

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

namespace schema_test {
namespace {

using QEL_BASE::QelObjectAdmin;

const QEL_BASE::QelEntityRuntimeType* RegisteredType(const std::string& name) {
    return QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(name, kSchema);
}

const std::list<QelEntity*>* InstanceList(const std::string& name, QelObjectAdmin& admin) {
    return RegisteredType(name)->GetInstanceList(admin.GetAdminId());
}

TEST(EntityAssignment, TargetKeepsItsNumberAndItsPlaceInThePopulation) {
    QelObjectAdmin admin;
    QelEntity* a = admin.CreateEntity("CLASS", kSchema, 2);
    QelEntity* b = admin.CreateEntity("CLASS", kSchema, 3);
    FillValues(b, "CLASS");
    const std::string values = b->ToString().substr(2);  // "=CLASS(...)"

    FindEntityClass("CLASS")->assign(a, b);

    EXPECT_EQ(2, a->GetEntityNumber());
    EXPECT_EQ(3, b->GetEntityNumber());
    EXPECT_EQ(a, admin.GetEntity(2));
    EXPECT_EQ("#2" + values, admin.GetEntity(2)->ToString());
    EXPECT_EQ("#3" + values, admin.GetEntity(3)->ToString());
    EXPECT_EQ((std::list<QelEntity*>{a, b}), *InstanceList("CLASS", admin));
}

// Through a supertype's assignment only the parts of that supertype take the source's values; the target's class
// name, its names and its member table stay its own, so that lookup by name and by position agree.
TEST(EntityAssignment, ThroughASupertypeTheTargetStaysOfItsClass) {
    struct Case {
        const char* target;
        const char* source;
        const char* through;
    };
    const Case cases[] = {
        {"ITEM_CLASS", "CLASS", "CLASS"},
        {"CLASS", "ITEM_CLASS", "CLASS"},
        {"COMPONENT_CLASS_CASE_OF", "ITEM_CLASS", "ITEM_CLASS"},
        {"CLASS_BSU", "DATA_TYPE_BSU", "BASIC_SEMANTIC_UNIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " = " + c.source + " through " + c.through + "&");
        QelObjectAdmin admin;
        QelEntity* target = admin.CreateEntity(c.target, kSchema, 1);
        QelEntity* source = admin.CreateEntity(c.source, kSchema, 2);
        FillValues(source, c.source);

        FindEntityClass(c.through)->assign(target, source);

        EXPECT_EQ(c.target, target->GetQelClassName());
        EXPECT_EQ(1, target->GetEntityNumber());
        EXPECT_EQ(target, admin.GetEntity(1));
        EXPECT_EQ("#1=" + std::string(c.target) + "(", target->ToString().substr(0, 4 + std::string(c.target).size()));
        EXPECT_EQ(std::list<QelEntity*>{target}, *InstanceList(c.target, admin));
        const std::vector<std::string>& names = RegisteredType(c.target)->GetMemberNames();
        ASSERT_FALSE(names.empty());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(target->GetMember(static_cast<int>(i)), target->GetMember(names[i])) << names[i];
        }
        const EntityClass* through = FindEntityClass(c.through);
        for (int i = 0; i < static_cast<int>(RegisteredType(c.through)->GetMemberNames().size()); ++i) {
            EXPECT_EQ(through->partMember(source, i)->ToString(), through->partMember(target, i)->ToString()) << i;
        }
    }
}

// A copy made by a supertype's copy constructor is an object of that supertype: it answers for its own class, with
// the source's number, so that its names, its counts and its member table agree.
TEST(EntityCopy, ThroughASupertypeTheCopyIsOfThatSupertype) {
    struct Case {
        const char* source;
        const char* through;
    };
    const Case cases[] = {
        {"ITEM_CLASS", "ITEM_CLASS"},
        {"ITEM_CLASS", "CLASS"},
        {"COMPONENT_CLASS_CASE_OF", "ITEM_CLASS"},
        {"DATA_TYPE_BSU", "BASIC_SEMANTIC_UNIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " copied as " + c.through);
        QelObjectAdmin admin;
        QelEntity* source = admin.CreateEntity(c.source, kSchema, 5);
        FillValues(source, c.source);

        std::unique_ptr<QelEntity> copy(FindEntityClass(c.through)->copy(source));

        EXPECT_EQ(c.through, copy->GetQelClassName());
        EXPECT_EQ(5, copy->GetEntityNumber());
        EXPECT_EQ(RegisteredType(c.through)->GetNofExplicitMembers(), copy->GetNofExplicitMembers());
        const std::vector<std::string>& names = copy->GetMemberNames();
        ASSERT_EQ(RegisteredType(c.through)->GetMemberNames(), names);
        const EntityClass* through = FindEntityClass(c.through);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int p = static_cast<int>(i);
            EXPECT_EQ(copy->GetMember(p), copy->GetMember(names[i])) << names[i];
            EXPECT_EQ(through->partMember(source, p)->ToString(), copy->GetMember(p)->ToString()) << names[i];
        }
        EXPECT_EQ(std::list<QelEntity*>{source}, *InstanceList(c.source, admin));
    }
}

// Without a type of its own class to answer for, the copy answers for none rather than for the source's.
TEST(EntityCopy, AnUntiedSourceGivesAnUntiedCopy) {
    std::unique_ptr<QelEntity> source(RegisteredType("ITEM_CLASS")->GetCreator()());  // not tied to a type
    std::unique_ptr<QelEntity> copy(FindEntityClass("CLASS")->copy(source.get()));
    EXPECT_EQ("", copy->GetQelClassName());
    EXPECT_TRUE(copy->GetMemberNames().empty());
}

}  // namespace
}  // namespace schema_test
