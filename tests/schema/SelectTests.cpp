// The select classes' type tests, every alternative of every select, against a real population.

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace schema_test {
namespace {

using QEL_BASE::QelAbstractObjectAdmin;
using QEL_BASE::QelObjectAdmin;
using QEL_BASE::QelSelect;

std::string Label(const Alternative& a) { return std::string(a.select) + "::Is" + a.name; }

// One instance of each entity type that a test needs, numbered in order of first use.
class Population {
public:
    int NumberOf(const std::string& entityName) {
        auto found = m_numbers.find(entityName);
        if (found != m_numbers.end()) return found->second;
        const int number = static_cast<int>(m_numbers.size()) + 1;
        admin.CreateEntity(entityName, kSchema, number);
        m_numbers[entityName] = number;
        return number;
    }

    QelObjectAdmin admin;

private:
    std::map<std::string, int> m_numbers;
};

// The lists below come from the generator's catalogue; a select or an alternative it left out would go untested.
TEST(Select, CatalogueHoldsEverySelectAndAlternative) {
    EXPECT_EQ(39u, SelectClasses().size());
    EXPECT_EQ(112u, Alternatives().size());
    for (const ValueClass& c : SelectClasses()) EXPECT_FALSE(AlternativesOf(c.name).empty()) << c.name;
}

TEST(Select, NewSelectAnswersNoAlternative) {
    Population population;
    population.NumberOf("ADDRESS");
    for (const Alternative& a : Alternatives()) {
        SCOPED_TRACE(Label(a));
        auto select = a.make();
        EXPECT_FALSE(a.test(select.get(), &population.admin));
        EXPECT_FALSE(a.test(select.get(), nullptr));
    }
}

// A link to an instance of one entity alternative answers true for it and for the alternatives that are its
// supertypes, false for the others and for every alternative without an administration.
TEST(Select, EntityAlternativesFollowTheLinkedInstance) {
    Population population;
    for (const Alternative& linked : Alternatives()) {
        if (!linked.entity) continue;
        auto select = linked.make();
        select->SetQelLink(population.NumberOf(linked.name));
        for (const Alternative* other : AlternativesOf(linked.select)) {
            SCOPED_TRACE(Label(*other) + " with a link to a " + linked.name);
            const bool expected = other->entity && (std::string(other->name) == linked.name ||
                                                    Entity(linked.name).ancestors.count(other->name) > 0);
            EXPECT_EQ(expected, other->test(select.get(), &population.admin));
            EXPECT_FALSE(other->test(select.get(), nullptr));
        }
    }
}

// Select and defined-type alternatives answer by the type names given to the value.
TEST(Select, NamedAlternativesAnswerByTheRegisteredTypeName) {
    for (const Alternative& named : Alternatives()) {
        if (named.entity) continue;
        auto select = named.make();
        select->AddQelSelectTypeName(named.name);
        for (const Alternative* other : AlternativesOf(named.select)) {
            SCOPED_TRACE(Label(*other) + " with the type name " + named.name);
            EXPECT_EQ(!other->entity && std::string(other->name) == named.name, other->test(select.get(), nullptr));
        }
    }
}

TEST(Select, AddressAlternative) {
    Population population;
    const int address = population.NumberOf("ADDRESS");
    const int unit = population.NumberOf("DERIVED_UNIT");
    population.NumberOf("CLASS_BSU");
    QelObjectAdmin otherPopulation;

    struct Case {
        const char* label;
        std::function<void(QelSelect&)> set;
        QelAbstractObjectAdmin* admin;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"link to the ADDRESS", [&](QelSelect& s) { s.SetQelLink(address); }, &population.admin, true},
        {"null administration", [&](QelSelect& s) { s.SetQelLink(address); }, nullptr, false},
        {"another population", [&](QelSelect& s) { s.SetQelLink(address); }, &otherPopulation, false},
        {"dangling number", [&](QelSelect& s) { s.SetQelLink(99); }, &population.admin, false},
        {"link to a DERIVED_UNIT", [&](QelSelect& s) { s.SetQelLink(unit); }, &population.admin, false},
        {"the number as an integer", [&](QelSelect& s) { s.SetQelInteger(address); }, &population.admin, false},
        {"a string", [&](QelSelect& s) { s.SetQelString("ADDRESS"); }, &population.admin, false},
        {"the type name only", [&](QelSelect& s) { s.AddQelSelectTypeName("ADDRESS"); }, &population.admin, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        plib::ID_ATTRIBUTE_SELECT id;
        test.set(id);
        EXPECT_EQ(test.expected, id.IsADDRESS(test.admin));
        plib::NAME_ATTRIBUTE_SELECT name;
        test.set(name);
        EXPECT_EQ(test.expected, name.IsADDRESS(test.admin));
    }
}

// The select objects that entities hold answer the same way.
TEST(Select, EntityMembersAreSelectValues) {
    Population population;
    const int address = population.NumberOf("ADDRESS");
    const int siUnit = population.NumberOf("SI_UNIT");

    EntityPtr id(qel_test::New<plib::ID_ATTRIBUTE>());
    id->GetMember(1)->SetQelLink(address);
    auto* identified = dynamic_cast<plib::ID_ATTRIBUTE_SELECT*>(id->GetMember(1));
    ASSERT_NE(nullptr, identified);
    EXPECT_TRUE(identified->IsADDRESS(&population.admin));
    EXPECT_FALSE(identified->IsREPRESENTATION(&population.admin));

    // An instance of a subtype of the alternative.
    EntityPtr measure(qel_test::New<plib::MEASURE_WITH_UNIT>());
    measure->GetMember(1)->SetQelLink(siUnit);
    auto* unit = dynamic_cast<plib::UNIT*>(measure->GetMember(1));
    ASSERT_NE(nullptr, unit);
    EXPECT_TRUE(unit->IsNAMED_UNIT(&population.admin));
    EXPECT_FALSE(unit->IsDERIVED_UNIT(&population.admin));
}

TEST(Select, NumberValueIntegerAlternative) {
    plib::NUMBER_VALUE value;
    value.SetQelInteger(4);
    EXPECT_FALSE(value.IsINTEGER_VALUE()) << "a value's kind is not a type name";
    value.AddQelSelectTypeName("INTEGER_VALUE");
    EXPECT_TRUE(value.IsINTEGER_VALUE());
    EXPECT_FALSE(value.IsREAL_VALUE());
}

}  // namespace
}  // namespace schema_test
