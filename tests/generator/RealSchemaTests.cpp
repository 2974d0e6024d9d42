// The real schema file, read and derived: its counts, schema order, type numbers and emission order.

#include "GeneratorTestSupport.h"
#include "support/WorkedLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qelgen_test {
namespace {

using qelgen::SchemaOrderLess;

// These counts come from PlibSchema, the schema before derivation; later tests compare it with
// PlibDerived. An added or removed declaration shows here first and then in the orders and type
// numbers, which run over the same 217 entities.
TEST(RealSchema, DeclaresTheSchemaTypes) {
    const auto& s = PlibSchema();
    EXPECT_EQ("ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA", s.name);
    EXPECT_EQ(217u, s.entities.size());
    EXPECT_EQ(39u, s.selects.size());
    EXPECT_EQ(6u, s.enumerations.size());
    EXPECT_EQ(33u, s.inverses.size()) << "one line per forward attribute object";
}

TEST(RealSchema, EnumerationsHaveTheirLiteralsInOrder) {
    const auto& s = PlibSchema();
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"AHEAD_OR_BEHIND", 3}, {"ILLUSTRATION_TYPE", 3}, {"LEVEL", 4},
        {"PROGRAM_STATUS", 2},  {"SI_PREFIX", 16},        {"SI_UNIT_NAME", 28}};
    std::vector<std::pair<std::string, std::size_t>> actual;
    for (const auto& en : s.enumerations) actual.emplace_back(en.name, en.literals.size());
    // Compares names and sizes in sequence, so the order of the enumerations counts too. The
    // indexes below rest on it: 4 is SI_PREFIX and 5 is SI_UNIT_NAME.
    EXPECT_EQ(expected, actual);
    EXPECT_EQ("KILO", s.enumerations[4].literals[5]);
    EXPECT_EQ("DEGREE_CELSIUS", s.enumerations[5].literals[22]);
    // Index 27 is the last of 28 literals, as index 2 is the last of three below.
    EXPECT_EQ("SIEVERT", s.enumerations[5].literals[27]);
    EXPECT_EQ("BEHIND", s.enumerations[0].literals[2]);
}

// An alternative resolves by its kind, to an entity index or to a select, and has to lead back to
// the declared name. The counts fit together: 27 defined types, five of them used twice, give the
// 32 alternatives of that kind.
TEST(RealSchema, SelectAlternativesByKind) {
    using qelgen::AlternativeKind;
    const auto& d = PlibDerived();
    std::map<AlternativeKind, int> byKind;
    std::map<std::string, int> definedTypes;
    for (const auto& sel : d.selects)
        for (const auto& alt : sel.alternatives) {
            ++byKind[alt.kind];
            if (alt.kind == AlternativeKind::DefinedType) ++definedTypes[alt.decl->name];
            if (alt.kind == AlternativeKind::Entity) {
                EXPECT_EQ(alt.decl->name, NameOf(d, alt.entity));
            } else if (alt.kind == AlternativeKind::Select) {
                EXPECT_EQ(alt.decl->name, alt.select->name);
            }
        }
    EXPECT_EQ(39u, d.selects.size());
    EXPECT_EQ(65, byKind[AlternativeKind::Entity]);
    EXPECT_EQ(15, byKind[AlternativeKind::Select]);
    EXPECT_EQ(32, byKind[AlternativeKind::DefinedType]);
    EXPECT_EQ(27u, definedTypes.size());
    std::set<std::string> twice;
    for (const auto& [name, n] : definedTypes) {
        EXPECT_LE(n, 2) << name;
        if (n == 2) twice.insert(name);
    }
    EXPECT_EQ(std::set<std::string>({"BOOLEAN_VALUE", "INTEGER_VALUE", "REAL_VALUE", "LABEL", "PARAMETER_VALUE"}), twice);
}

TEST(RealSchema, SchemaOrderAndTypeNumbers) {
    const auto& d = PlibDerived();
    const Names& expected = qel_test::SchemaOrder();
    // Fatal, as the loop uses expected[p] in its messages.
    ASSERT_EQ(217u, expected.size());
    EXPECT_EQ(expected, NamesOf(d, d.schemaOrder));
    for (std::size_t p = 0; p < d.schemaOrder.size(); ++p) {
        // schemaOrder holds entity indexes, so the position is turned into an index first; the
        // class then has to record that same position.
        const auto& info = d.entities[d.schemaOrder[p]];
        EXPECT_EQ(static_cast<int>(p), info.schemaPosition) << expected[p];
        // Numbers run without gaps from 3546: CLASS_BSU at position 30 gets 3576, and the last
        // class, at 216, gets 3762.
        EXPECT_EQ(3546 + static_cast<int>(p), info.typeNumber) << expected[p];
    }
    EXPECT_EQ(3546, d.Entity("A6_ILLUSTRATION").typeNumber);
    EXPECT_EQ(3576, d.Entity("CLASS_BSU").typeNumber);
    EXPECT_EQ(3762, d.Entity("WEEK_OF_YEAR_AND_DAY_DATE").typeNumber);
}

TEST(RealSchema, SchemaOrderComparesLowerCaseForms) {
    // The underscore sorts after digits and before letters, unlike in the upper-case names.
    EXPECT_TRUE(SchemaOrderLess("A6_ILLUSTRATION", "A_POSTERIORI_CASE_OF"));
    // The second characters decide: '_' (95) comes before 'b' (98).
    EXPECT_TRUE(SchemaOrderLess("A_POSTERIORI_CASE_OF", "ABSTRACT_FUNCTIONAL_MODEL_CLASS"));
    // Lower case puts '_' (95) before 's' (115), whereas upper-case 'S' (83) comes before '_'.
    EXPECT_TRUE(SchemaOrderLess("DATE_AND_TIME", "DATES"));
    EXPECT_FALSE(SchemaOrderLess("DATES", "DATE_AND_TIME"));
    // A name must not be less than itself, or the comparison would be no strict weak ordering for
    // a sort.
    EXPECT_FALSE(SchemaOrderLess("DATE", "DATE"));
    EXPECT_TRUE(std::string("DATES") < std::string("DATE_AND_TIME")) << "what a plain comparison would give";
}

// The file lists the entities in the catalogue's emission order, group by group.
struct CatalogueGroup {
    const char* first;
    const char* last;
    // Number of classes from first to last, both included.
    std::size_t size;
};

// The sizes add up to 217. A6_ILLUSTRATION is first in schema order but opens the eighth group,
// because its supertype ILLUSTRATION comes out at the end of the sixth.
const CatalogueGroup kGroups[] = {
    {"A_POSTERIORI_SEMANTIC_RELATIONSHIP", "CONTENT_ITEM", 19},
    {"COORDINATED_UNIVERSAL_TIME_OFFSET", "DOCUMENT_BSU", 23},
    {"EXTERNAL_CONTENT", "LIST_VALUE", 22},
    {"LOCAL_TIME", "REPRESENTATION_ITEM", 27},
    {"SET_TYPE", "WEEK_OF_YEAR_AND_DAY_DATE", 26},
    {"A_POSTERIORI_CASE_OF", "ILLUSTRATION", 29},
    {"INT_LEVEL_SPEC_VALUE", "VECTOR", 29},
    {"A6_ILLUSTRATION", "REAL_MEASURE_TYPE", 28},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", "FEATURE_CLASS_CASE_OF", 14},
};

TEST(RealSchema, EmissionOrderIsTheFileOrderWithTheCatalogueGroups) {
    const auto& d = PlibDerived();
    std::vector<qelgen::EntityIndex> fileOrder;
    // Entity indexes follow the file, so counting up from 0 gives the file order.
    for (std::size_t i = 0; i < PlibSchema().entities.size(); ++i) fileOrder.push_back(static_cast<qelgen::EntityIndex>(i));
    EXPECT_EQ(NamesOf(d, fileOrder), NamesOf(d, d.emissionOrder));

    const Names emitted = NamesOf(d, d.emissionOrder);
    std::size_t start = 0;
    for (const auto& g : kGroups) {
        // Fatal, because the last index read is start + g.size - 1.
        ASSERT_LE(start + g.size, emitted.size());
        EXPECT_EQ(g.first, emitted[start]);
        EXPECT_EQ(g.last, emitted[start + g.size - 1]);
        start += g.size;
    }
    // The groups have to use up the list, with no class left behind the last one.
    EXPECT_EQ(emitted.size(), start);
}

TEST(RealSchema, EmissionOrderPutsSupertypesFirstInPassesOverSchemaOrder) {
    const auto& d = PlibDerived();
    // The reverse of emissionOrder: from an entity index to its place in the output.
    std::vector<int> place(d.entities.size());
    for (std::size_t i = 0; i < d.emissionOrder.size(); ++i) place[d.emissionOrder[i]] = static_cast<int>(i);
    for (const auto& info : d.entities)
        for (const auto& s : info.decl->supertypes)
            EXPECT_LT(place[d.byName.at(s)], place[info.index]) << info.decl->name << " before its supertype " << s;

    // Each pass runs in schema order, so a pass ends where schema order drops: groups 1-5 close the first pass,
    // 6-7 the second, 8 the third; group 9 holds the fourth (12 classes) and the fifth (2).
    std::vector<int> passSizes{1};
    for (std::size_t i = 1; i < d.emissionOrder.size(); ++i) {
        // A lower schema position than the class before means that a new pass began. After
        // WEEK_OF_YEAR_AND_DAY_DATE, at 216, any class gives such a drop.
        if (d.entities[d.emissionOrder[i]].schemaPosition < d.entities[d.emissionOrder[i - 1]].schemaPosition)
            passSizes.push_back(0);
        // Counts the current class, also as the first one of a pass just opened with 0; the very
        // first class is the 1 the vector starts with.
        ++passSizes.back();
    }
    EXPECT_EQ(std::vector<int>({117, 58, 28, 12, 2}), passSizes);
}

}  // namespace
}  // namespace qelgen_test
