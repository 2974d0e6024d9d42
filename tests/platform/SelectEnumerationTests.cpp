// Select and enumeration values: held values, type tests against a population, literal maps.

#include "TestSupport.h"

#include <functional>
#include <map>
#include <memory>

namespace qeltest {
namespace {

// Reaches the protected type tests, as the generated Is<ALTERNATIVE> operations do.
class Choice : public QelSelect {
public:
    using QelSelect::CheckType;
};

TEST(Select, SettersReplaceTheHeldValue) {
    struct Case {
        const char* name;
        std::function<void(QelSelect&)> set;
        std::function<bool(QelSelect&)> is;
        const char* form;
    };
    const std::vector<Case> cases = {
        {"real", [](QelSelect& s) { s.SetQelReal(0.5); }, [](QelSelect& s) { return s.IsQelReal(); }, "0.5"},
        {"integer", [](QelSelect& s) { s.SetQelInteger(3); }, [](QelSelect& s) { return s.IsQelInteger(); }, "3"},
        {"string", [](QelSelect& s) { s.SetQelString("x"); }, [](QelSelect& s) { return s.IsQelString(); }, "'x'"},
        {"link", [](QelSelect& s) { s.SetQelLink(8); }, [](QelSelect& s) { return s.IsQelLink(); }, "#8"},
        {"aggregation", [](QelSelect& s) { s.AddValue(new QelLink(2)); },
         [](QelSelect& s) { return s.IsQelAggregation(); }, "(#2)"},
        {"enumeration", [](QelSelect& s) { s.SetQelEnumeration("KILO"); },
         [](QelSelect& s) { return s.IsQelEnumeration(); }, ".KILO."},
    };
    // Every value replaced by every other: the old one is freed (LeakSanitizer) and forgotten.
    for (const Case& first : cases) {
        for (const Case& second : cases) {
            if (&first == &second && std::string(first.name) == "aggregation") {
                continue;  // AddValue appends to a held aggregation: see the next test
            }
            SCOPED_TRACE(std::string(first.name) + " then " + second.name);
            QelSelect select;
            first.set(select);
            second.set(select);
            EXPECT_FALSE(select.IsNotProvided());
            EXPECT_EQ(second.form, select.ToString());
            for (const Case& other : cases) {
                EXPECT_EQ(&other == &second, other.is(select)) << other.name;
            }
        }
    }
}

TEST(Select, GettersAskTheHeldValue) {
    QelSelect select;
    EXPECT_EQ(nullptr, select.GetQelSelectValue());
    EXPECT_EQ(nullptr, select.GetQelAggregation());
    EXPECT_EQ("", select.GetQelString());
    EXPECT_EQ(0, select.GetQelInteger());
    EXPECT_EQ(0, select.GetQelLink());
    EXPECT_EQ(0.0, select.GetQelReal());
    EXPECT_EQ(-1, select.GetQelEnumeration());

    select.SetQelLink(6);
    EXPECT_EQ(6, select.GetQelLink());
    EXPECT_EQ(0, select.GetQelInteger());
    EXPECT_EQ("", select.GetQelString());
    EXPECT_EQ(nullptr, select.GetQelAggregation());
    ASSERT_NE(nullptr, select.GetQelSelectValue());
    EXPECT_EQ("#6", select.GetQelSelectValue()->ToString());

    select.SetQelString("word");
    EXPECT_EQ("word", select.GetQelString());
    EXPECT_EQ(0, select.GetQelLink());
    select.SetQelInteger(-4);
    EXPECT_EQ(-4, select.GetQelInteger());
    select.SetQelReal(2.5);
    EXPECT_EQ(2.5, select.GetQelReal());
    select.SetQelEnumeration("MILLI");
    EXPECT_EQ(-1, select.GetQelEnumeration()) << "held without a literal map";
    EXPECT_EQ(".MILLI.", select.ToString());
}

TEST(Select, AddValueGrowsTheHeldAggregation) {
    QelSelect select;
    select.SetQelInteger(1);
    select.AddValue(new QelLink(1));  // replaces the integer by an aggregation
    QelAttribute* aggregation = select.GetQelSelectValue();
    select.AddValue(new QelLink(2));
    EXPECT_EQ(aggregation, select.GetQelSelectValue());
    ASSERT_NE(nullptr, select.GetQelAggregation());
    EXPECT_EQ(2u, select.GetQelAggregation()->size());

    EXPECT_THROW(select.AddValue(nullptr), std::invalid_argument);
    EXPECT_EQ("(#1,#2)", select.ToString());
}

TEST(Select, CopiesAreDeepAndKeepTheTypeNames) {
    std::unique_ptr<Choice> source(new Choice);
    source->AddQelSelectTypeName("LABEL");
    source->AddValue(new QelLink(1));
    source->AddValue(new QelLink(2));
    QelAttribute* sourceValue = source->GetQelSelectValue();

    Choice copied(*source);
    Choice assigned;
    assigned.SetQelString("gone");
    assigned = *source;
    source.reset();

    for (Choice* copy : {&copied, &assigned}) {
        EXPECT_NE(sourceValue, copy->GetQelSelectValue());
        EXPECT_EQ("(#1,#2)", copy->ToString());
        EXPECT_TRUE(copy->CheckType("LABEL"));
        copy->AddValue(new QelLink(3));
    }
    EXPECT_EQ("(#1,#2,#3)", copied.ToString());
}

TEST(Select, CheckTypeByGivenTypeNames) {
    Choice select;
    EXPECT_FALSE(select.CheckType("LABEL")) << "a new select knows no type names";
    select.AddQelSelectTypeName("LABEL");
    select.AddQelSelectTypeName("TEXT");
    select.SetQelString("value");
    EXPECT_TRUE(select.CheckType("LABEL"));
    EXPECT_TRUE(select.CheckType("TEXT"));
    EXPECT_FALSE(select.CheckType("LAB"));
    EXPECT_FALSE(select.CheckType("label"));
}

// A population of three instances: a root type, a subtype of it, and an unrelated type.
class SelectCheckType : public ::testing::Test {
protected:
    void SetUp() override {
        root = UniqueName("ROOT");
        sub = UniqueName("SUB");
        other = UniqueName("OTHER");
        Register(MakeType(root, &Thing::New));
        Register(MakeType(sub, &SubThing::New, {root}));
        Register(MakeType(other, &Bare::New));
        admin.CreateEntity(root, kSchema, 1);
        admin.CreateEntity(sub, kSchema, 2);
        admin.CreateEntity(other, kSchema, 3);
    }

    std::string root, sub, other;
    QelObjectAdmin admin;
};

TEST_F(SelectCheckType, LinkToAnInstanceOfTheTypeOrASubtype) {
    struct Case {
        const char* value;
        std::function<void(Choice&)> set;
        std::string typeName;
        bool withAdmin;
        bool expected;
    };
    auto link = [](int n) { return [n](Choice& s) { s.SetQelLink(n); }; };
    const std::vector<Case> cases = {
        {"#1", link(1), root, true, true},
        {"#1", link(1), sub, true, false},
        {"#2", link(2), sub, true, true},
        {"#2", link(2), root, true, true},  // by its supertype
        {"#2", link(2), other, true, false},
        {"#3", link(3), root, true, false},
        {"#2", link(2), kSchema + "::" + root, true, false},  // bare names only
        {"#2", link(2), root.substr(1), true, false},        // no partial match
        {"#1", link(1), root, false, false},                  // null admin
        {"#99", link(99), root, true, false},                 // dangling number
        {"nothing", [](Choice&) {}, root, true, false},
        {"integer 1", [](Choice& s) { s.SetQelInteger(1); }, root, true, false},
        {"(#1)", [](Choice& s) { s.AddValue(new QelLink(1)); }, root, true, false},
        {"not provided #1",
         [](Choice& s) {
             s.SetQelLink(1);
             s.GetQelSelectValue()->SetNotProvided(true);
         },
         root, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " as " + c.typeName);
        Choice select;
        c.set(select);
        EXPECT_EQ(c.expected, select.CheckType(c.typeName, c.withAdmin ? &admin : nullptr));
    }
}

TEST_F(SelectCheckType, OtherPopulationDoesNotKnowTheNumber) {
    QelObjectAdmin empty;
    Choice select;
    select.SetQelLink(1);
    EXPECT_TRUE(select.CheckType(root, &admin));
    EXPECT_FALSE(select.CheckType(root, &empty));
}

// An enumeration class as the schema library writes them: a literal map, setters passing it on.
class Prefix : public QelEnumeration {
public:
    static const std::map<std::string, int> literals;
    void SetLiteral(const std::string& literal) {
        QelEnumeration::SetQelEnumeration(literal, &literals);
    }
    void SetNumber(int value) { QelEnumeration::SetQelEnumeration(value, &literals); }
    void SetWithoutMap(const std::string& literal) {
        QelEnumeration::SetQelEnumeration(literal, nullptr);
    }
    void SetNumberWithoutMap(int value) { QelEnumeration::SetQelEnumeration(value, nullptr); }
};
const std::map<std::string, int> Prefix::literals = {{"KILO", 5}, {"MEGA", 4}, {"MILLI", 10}};

TEST(Enumeration, ValueByLiteralOrByNumber) {
    Prefix prefix;
    EXPECT_EQ(-1, prefix.GetQelEnumeration());
    EXPECT_EQ("", prefix.GetQelEnumerationString());
    EXPECT_TRUE(prefix.IsNotProvided());

    prefix.SetLiteral("KILO");
    EXPECT_EQ(5, prefix.GetQelEnumeration());
    EXPECT_EQ("KILO", prefix.GetQelEnumerationString());
    EXPECT_EQ(".KILO.", prefix.ToString());
    EXPECT_FALSE(prefix.IsNotProvided());

    prefix.SetNumber(10);
    EXPECT_EQ("MILLI", prefix.GetQelEnumerationString());
    EXPECT_EQ(10, prefix.GetQelEnumeration());

    // The public setter checks against the map last used.
    prefix.SetQelEnumeration("MEGA");
    EXPECT_EQ(4, prefix.GetQelEnumeration());
    EXPECT_THROW(prefix.SetQelEnumeration("GIGA"), std::invalid_argument);
}

TEST(Enumeration, WithoutMapTheLiteralIsTakenAsItIs) {
    Prefix prefix;
    prefix.SetWithoutMap("ANYTHING");
    EXPECT_EQ("ANYTHING", prefix.GetQelEnumerationString());
    EXPECT_EQ(-1, prefix.GetQelEnumeration());
    EXPECT_FALSE(prefix.IsNotProvided());

    QelEnumeration plain;
    plain.SetQelEnumeration("FREE");
    EXPECT_EQ(".FREE.", plain.ToString());
    EXPECT_EQ(-1, plain.GetQelEnumeration());
}

TEST(Enumeration, RefusedValuesNameTheValueAndChangeNothing) {
    struct Case {
        const char* named;
        std::function<void(Prefix&)> set;
    };
    const std::vector<Case> cases = {
        {"GIGA", [](Prefix& p) { p.SetLiteral("GIGA"); }},
        {"kilo", [](Prefix& p) { p.SetLiteral("kilo"); }},
        {"''", [](Prefix& p) { p.SetLiteral(""); }},
        {"7", [](Prefix& p) { p.SetNumber(7); }},
        {"-1", [](Prefix& p) { p.SetNumber(-1); }},
        {"5", [](Prefix& p) { p.SetNumberWithoutMap(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        for (bool withValue : {false, true}) {
            Prefix prefix;
            if (withValue) {
                prefix.SetLiteral("MEGA");
            }
            const std::string form = prefix.ToString();
            const int number = prefix.GetQelEnumeration();
            try {
                c.set(prefix);
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& error) {
                EXPECT_NE(std::string::npos, std::string(error.what()).find(c.named)) << error.what();
            }
            EXPECT_EQ(form, prefix.ToString());
            EXPECT_EQ(number, prefix.GetQelEnumeration());
            EXPECT_EQ(!withValue, prefix.IsNotProvided());
            // The map is still the one last used.
            if (withValue) {
                EXPECT_THROW(prefix.SetQelEnumeration("GIGA"), std::invalid_argument);
            }
        }
    }
}

TEST(Enumeration, CopiesKeepValueAndMap) {
    Prefix source;
    source.SetLiteral("KILO");
    Prefix copied(source);
    Prefix assigned;
    assigned = source;
    for (Prefix* copy : {&copied, &assigned}) {
        EXPECT_EQ(5, copy->GetQelEnumeration());
        EXPECT_EQ(".KILO.", copy->ToString());
        EXPECT_THROW(copy->SetQelEnumeration("GIGA"), std::invalid_argument);
    }
}

}  // namespace
}  // namespace qeltest
