// The enumeration classes: literal maps filled at load, both setters, and what the maps reject.

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace schema_test {
namespace {

const EnumerationClass& Class(const std::string& name) {
    for (const EnumerationClass& c : EnumerationClasses()) {
        if (name == c.name) return c;
    }
    throw std::logic_error("no enumeration class " + name);
}

const std::map<std::string, int>& Map(const std::string& name) { return *Class(name).literalMap(); }

TEST(Enumeration, MapsAreFullAfterLoading) {
    const std::vector<std::pair<std::string, std::size_t>> sizes = {
        {"AHEAD_OR_BEHIND", 3}, {"ILLUSTRATION_TYPE", 3}, {"LEVEL", 4},
        {"PROGRAM_STATUS", 2},  {"SI_PREFIX", 16},        {"SI_UNIT_NAME", 28},
    };
    ASSERT_EQ(sizes.size(), EnumerationClasses().size());
    for (const auto& size : sizes) {
        EXPECT_EQ(size.second, Map(size.first).size()) << size.first;
        EXPECT_TRUE(Class(size.first).initResult()) << size.first;
    }
    EXPECT_EQ(22, Map("SI_UNIT_NAME").at("DEGREE_CELSIUS"));
    EXPECT_EQ(27, Map("SI_UNIT_NAME").at("SIEVERT"));
    EXPECT_EQ(5, Map("SI_PREFIX").at("KILO"));
}

// Each literal of the schema file with its position as its number, nothing else.
TEST(Enumeration, MapsHoldTheSchemaLiteralsWithTheirPositions) {
    for (const EnumerationFacts& facts : Enumerations()) {
        SCOPED_TRACE(facts.name);
        std::map<std::string, int> expected;
        for (std::size_t i = 0; i < facts.literals.size(); ++i) expected[facts.literals[i]] = static_cast<int>(i);
        EXPECT_EQ(expected, Map(facts.name));
    }
}

TEST(Enumeration, MapIteratesInByteOrderOfTheLiterals) {
    const std::vector<std::pair<std::string, int>> expected = {{"AHEAD", 0}, {"BEHIND", 2}, {"EXACT", 1}};
    const std::map<std::string, int>& map = Map("AHEAD_OR_BEHIND");
    EXPECT_EQ(expected, (std::vector<std::pair<std::string, int>>(map.begin(), map.end())));
}

TEST(Enumeration, KeysAreTheUpperCaseLiteralsOnly) {
    for (const char* key : {"kilo", "Kilo", "KILO ", ""}) EXPECT_EQ(0u, Map("SI_PREFIX").count(key)) << key;
}

// Every literal of every class, set by its enumerator and by its text.
TEST(Enumeration, BothSettersGiveTheLiteralAndItsNumber) {
    for (const EnumerationFacts& facts : Enumerations()) {
        const EnumerationClass& c = Class(facts.name);
        for (std::size_t i = 0; i < facts.literals.size(); ++i) {
            SCOPED_TRACE(facts.name + " " + facts.literals[i]);
            auto byNumber = c.make();
            c.setNumber(byNumber.get(), static_cast<int>(i));
            EXPECT_EQ(static_cast<int>(i), byNumber->GetQelEnumeration());
            EXPECT_EQ(facts.literals[i], byNumber->GetQelEnumerationString());

            // Through the attribute interface, as code that sets an entity's members by position does.
            auto byLiteral = c.make();
            static_cast<QelAttribute*>(byLiteral.get())->SetQelEnumeration(facts.literals[i]);
            EXPECT_EQ(static_cast<int>(i), byLiteral->GetQelEnumeration());
            EXPECT_EQ("." + facts.literals[i] + ".", byLiteral->ToString());
        }
    }
}

TEST(Enumeration, SiPrefixKilo) {
    plib::SI_PREFIX byEnumerator;
    byEnumerator.SetQelEnumeration(plib::SI_PREFIX::KILO);
    plib::SI_PREFIX byLiteral;
    byLiteral.SetQelEnumeration("KILO");
    for (plib::SI_PREFIX* p : {&byEnumerator, &byLiteral}) {
        EXPECT_EQ(5, p->GetQelEnumeration());
        EXPECT_EQ("KILO", p->GetQelEnumerationString());
        EXPECT_FALSE(p->IsNotProvided());
    }
    EXPECT_EQ(0, static_cast<int>(plib::AHEAD_OR_BEHIND::AHEAD));
}

// A value the class's map lacks is rejected and the value stays as it was; the numbers used are within the
// range of the nested enumeration type, so that the cast itself is well-defined.
TEST(Enumeration, RejectedValuesLeaveTheValueUnchanged) {
    struct Case {
        const char* label;
        const char* enumeration;
        const char* start;    // literal set first, null for a new object
        const char* literal;  // the rejected literal, null when a number is rejected
        int number;
    };
    const std::vector<Case> cases = {
        {"lower case", "SI_PREFIX", "MEGA", "kilo", 0},
        {"empty", "SI_PREFIX", "MEGA", "", 0},
        {"another class's literal", "SI_PREFIX", "MEGA", "METRE", 0},
        {"lower case on a new object", "SI_UNIT_NAME", nullptr, "sievert", 0},
        {"number past the literals", "AHEAD_OR_BEHIND", "BEHIND", nullptr, 3},
        {"number past the literals", "SI_UNIT_NAME", "SIEVERT", nullptr, 31},
        {"number past the literals on a new object", "ILLUSTRATION_TYPE", nullptr, nullptr, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.enumeration) + ": " + test.label);
        const EnumerationClass& c = Class(test.enumeration);
        auto value = c.make();
        if (test.start) value->SetQelEnumeration(test.start);
        const std::string before = value->ToString();
        const int number = value->GetQelEnumeration();
        if (test.literal) {
            EXPECT_THROW(value->SetQelEnumeration(test.literal), std::invalid_argument);
        } else {
            EXPECT_THROW(c.setNumber(value.get(), test.number), std::invalid_argument);
        }
        EXPECT_EQ(before, value->ToString());
        EXPECT_EQ(number, value->GetQelEnumeration());
        EXPECT_EQ(test.start == nullptr, value->IsNotProvided());
    }
}

// Each enumeration member of an entity checks against its own class's map.
TEST(Enumeration, EntityMembersUseTheirOwnClassesMap) {
    EntityPtr unit(qel_test::New<plib::SI_UNIT>());
    unit->GetMember(1)->SetQelEnumeration("KILO");
    EXPECT_EQ(".KILO.", unit->GetMember(1)->ToString());
    EXPECT_EQ(5, dynamic_cast<QEL_BASE::QelEnumeration*>(unit->GetMember(1))->GetQelEnumeration());
    EXPECT_THROW(unit->GetMember(2)->SetQelEnumeration("KILO"), std::invalid_argument);
    unit->GetMember(2)->SetQelEnumeration("DEGREE_CELSIUS");
    EXPECT_EQ(22, dynamic_cast<QEL_BASE::QelEnumeration*>(unit->GetMember(2))->GetQelEnumeration());
}

}  // namespace
}  // namespace schema_test
