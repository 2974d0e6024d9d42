// The registered lists of the real schema: supertype, subtype and attribute-name lists with their counts, the
// name buckets that order siblings, and the invariants that tie the lists together.

#include "GeneratorTestSupport.h"
#include "support/WorkedLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qelgen_test {
namespace {

using qelgen::NameBucket;

using qel_test::WorkedRegistration;
using qel_test::WorkedSubtypes;

// Carries one worked row per test instance, so a mismatch in one entity is reported on its own and
// the remaining rows still run.
class RegisteredType : public ::testing::TestWithParam<WorkedRegistration> {};

TEST_P(RegisteredType, HasItsWorkedRecordAndLists) {
    const WorkedRegistration& r = GetParam();
    const auto& d = PlibDerived();
    const auto& info = d.Entity(r.entity);
    // The worked rows count positions from 1 and schemaPosition counts from 0, so a row with
    // position 1 must match schemaPosition 0.
    EXPECT_EQ(r.position - 1, info.schemaPosition);
    EXPECT_EQ(r.typeNumber, info.typeNumber);
    EXPECT_EQ(r.nofExplicit, info.nofExplicit);
    EXPECT_EQ(r.nofInverse, info.nofInverse);
    EXPECT_EQ(r.externalMappingStartIndex, info.externalMappingStartIndex);
    EXPECT_EQ(r.ancestors, NamesOf(d, info.ancestors));
    EXPECT_EQ(r.descendants, NamesOf(d, info.descendants));
    // Joining the explicit names and then the inverse ones makes a single vector comparison check
    // content, order and the split between the two groups. An inverse name placed among the
    // explicit ones would fail here even if both counts were right.
    Names names = r.explicitNames;
    names.insert(names.end(), r.inverseNames.begin(), r.inverseNames.end());
    EXPECT_EQ(names, MemberNames(info));
}

INSTANTIATE_TEST_SUITE_P(RealSchema, RegisteredType, ::testing::ValuesIn(qel_test::WorkedRegistrations()));

class SubtypeList : public ::testing::TestWithParam<WorkedSubtypes> {};

// Checks the order of the direct subtypes against the row, then the bucket of each one, so a
// failure shows whether the hash or the ordering built on it has changed.
TEST_P(SubtypeList, SiblingsByBucketThenPostOrder) {
    const WorkedSubtypes& c = GetParam();
    const auto& d = PlibDerived();
    const auto& info = d.Entity(c.entity);
    const Names direct = NamesOf(d, info.directSubtypes);
    EXPECT_EQ(c.directSubtypes, direct);
    // Has to be an ASSERT: the loop below indexes c.buckets by positions in direct, and would read
    // past its end if the row were shorter.
    ASSERT_EQ(c.buckets.size(), direct.size());
    for (std::size_t i = 0; i < direct.size(); ++i) EXPECT_EQ(c.buckets[i], NameBucket(direct[i], 512)) << direct[i];
    // An empty list in the row means the descendants are not checked for this entity, not that it
    // has none.
    if (!c.descendants.empty()) {
        EXPECT_EQ(c.descendants, NamesOf(d, info.descendants));
    }
}

INSTANTIATE_TEST_SUITE_P(RealSchema, SubtypeList, ::testing::ValuesIn(qel_test::WorkedSubtypeLists()));

TEST(NameBucket, WorkedValues) {
    // Hashing D, A, T, E (68, 65, 84, 69) with h = 31 * h + c gives 68, 2173, 67447, 2090926. The
    // low nine bits of h are 430, and 430 ^ 31 = 433.
    EXPECT_EQ(433u, NameBucket("DATE", 512)) << "h = 2090926, h >> 16 = 31";
    EXPECT_EQ((2090926u ^ 31u) & 511u, NameBucket("DATE", 512));
    // Two different names may share a bucket, as this pair does with 253, so a bucket number alone
    // does not identify a name.
    EXPECT_EQ(253u, NameBucket("SUPPLIER_BSU", 512));
    EXPECT_EQ(253u, NameBucket("SUPPLIER_RELATED_BSU", 512));
    EXPECT_EQ(11u, NameBucket("CLASS", 128));
    EXPECT_EQ(3u, NameBucket("DICTIONARY_EXTERNAL_ITEM", 128));
    EXPECT_EQ(127u, NameBucket("DIALOGUE_RESOURCE", 128));
    EXPECT_EQ(4u, NameBucket("identified_by", 16));
    EXPECT_EQ(9u, NameBucket("its_superclass", 16));
    EXPECT_EQ(11u, NameBucket("defined_types", 16));
    EXPECT_EQ(12u, NameBucket("described_by", 16));
    // With no characters h stays 0, and so does the bucket.
    EXPECT_EQ(0u, NameBucket("", 512));
}

TEST(NameBucket, WrapsModulo2To32) {
    // Long names overflow 32 bits many times over; the value depends on every character.
    const std::string name = "DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS";
    // Unsigned 32-bit arithmetic gives the wrap a defined result; a signed h would overflow with
    // undefined behaviour.
    std::uint32_t h = 0;
    for (unsigned char c : name) h = 31u * h + c;
    EXPECT_EQ((h ^ (h >> 16)) & 511u, NameBucket(name, 512));
    // The first character is multiplied by 31 to the 43rd power. That factor is odd, so it never
    // becomes 0 modulo 2 to the 32nd, and the character still affects h.
    EXPECT_NE(NameBucket(name, 512), NameBucket(name.substr(1), 512));
}

TEST(RealSchemaLists, Totals) {
    const auto& d = PlibDerived();
    int roots = 0, leaves = 0, ancestorEntries = 0, descendantEntries = 0, names = 0, explicitNames = 0;
    for (const auto& info : d.entities) {
        roots += info.ancestors.empty();
        leaves += info.descendants.empty();
        ancestorEntries += static_cast<int>(info.ancestors.size());
        descendantEntries += static_cast<int>(info.descendants.size());
        names += static_cast<int>(info.members.size());
        explicitNames += info.nofExplicit;
    }
    EXPECT_EQ(62, roots);
    EXPECT_EQ(140, leaves);
    // Each supertype/subtype pair is counted once from below and once from above, so this total
    // and the next must be equal.
    EXPECT_EQ(352, ancestorEntries);
    EXPECT_EQ(352, descendantEntries);
    EXPECT_EQ(1162, names);
    EXPECT_EQ(1099, explicitNames);
    // Three lists per entity: 651 resets stand for 217 entities. The appends are 352 + 352 + 1162
    // = 1866, one for each list entry.
    const int resets = 3 * static_cast<int>(d.entities.size());
    const int appends = ancestorEntries + descendantEntries + names;
    EXPECT_EQ(651, resets);
    EXPECT_EQ(1866, appends);
    EXPECT_EQ(2517, resets + appends);
}

TEST(RealSchemaLists, InvariantsOfEveryRegistration) {
    const auto& d = PlibDerived();
    for (const auto& a : d.entities) {
        const std::string& name = a.decl->name;
        EXPECT_GE(a.externalMappingStartIndex, 0) << name;
        // The start index may equal nofExplicit, in which case no explicit entry lies at or after
        // it.
        EXPECT_LE(a.externalMappingStartIndex, a.nofExplicit) << name;
        for (int p = 0; p < static_cast<int>(a.members.size()); ++p)
            EXPECT_EQ(p >= a.nofExplicit, a.members[p].inverse) << name << " entry " << p;

        // Takes its list by value because it sorts it: adjacent_find sees only neighbouring
        // repeats and binary_search needs sorted input, while the registered order must stay
        // intact for the checks below.
        const auto noRepeats = [&](std::vector<std::string> list, const char* which) {
            std::sort(list.begin(), list.end());
            EXPECT_EQ(list.end(), std::adjacent_find(list.begin(), list.end())) << name << ": " << which;
            EXPECT_FALSE(std::binary_search(list.begin(), list.end(), name)) << name << ": " << which;
        };
        noRepeats(NamesOf(d, a.ancestors), "supertype list");
        noRepeats(NamesOf(d, a.descendants), "subtype list");
        noRepeats(MemberNames(a), "attribute-name list");

        // A stands in B's subtype list exactly when B stands in A's supertype list.
        for (const auto& b : d.entities) {
            // Runs over all ordered pairs, including an entity with itself, where both sides must
            // be false because neither list holds its own entity.
            const bool aBelowB = std::count(b.descendants.begin(), b.descendants.end(), a.index) > 0;
            const bool bAboveA = std::count(a.ancestors.begin(), a.ancestors.end(), b.index) > 0;
            EXPECT_EQ(aBelowB, bAboveA) << name << " / " << b.decl->name;
        }
        // Every descendant comes after all of its own descendants.
        for (std::size_t i = 0; i < a.descendants.size(); ++i)
            for (qelgen::EntityIndex below : d.entities[a.descendants[i]].descendants) {
                // If below is missing from a's list, find returns end, whose offset is the list
                // size and so greater than i. The comparison then fails as well, which means this
                // also checks that descendants of descendants are listed.
                const auto at = std::find(a.descendants.begin(), a.descendants.end(), below);
                EXPECT_LT(at - a.descendants.begin(), static_cast<std::ptrdiff_t>(i)) << name;
            }
    }
}

TEST(RealSchemaLists, LongestLists) {
    const auto& d = PlibDerived();
    std::size_t maxAncestors = 0, maxDescendants = 0;
    for (const auto& info : d.entities) {
        maxAncestors = std::max(maxAncestors, info.ancestors.size());
        maxDescendants = std::max(maxDescendants, info.descendants.size());
    }
    // Names are gathered in a second pass, once the maximum is final, so that ties are all found;
    // the sets keep the result independent of schema order.
    std::set<std::string> mostAncestors, mostDescendants;
    for (const auto& info : d.entities) {
        if (info.ancestors.size() == maxAncestors) mostAncestors.insert(info.decl->name);
        if (info.descendants.size() == maxDescendants) mostDescendants.insert(info.decl->name);
    }
    EXPECT_EQ(7u, maxAncestors);
    EXPECT_EQ(std::set<std::string>({"COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF", "MATERIAL_CLASS_CASE_OF"}),
              mostAncestors);
    EXPECT_EQ(29u, maxDescendants);
    EXPECT_EQ(std::set<std::string>({"DICTIONARY_ELEMENT"}), mostDescendants);
    EXPECT_EQ(14u, d.Entity("CLASS").descendants.size());
}

TEST(RealSchemaLists, SubtypeRedeclaringNothingStartsWithItsSupertypesNames) {
    const auto& d = PlibDerived();
    // Whole lists are compared, so the inherited names must come first, in the supertype's order,
    // with the subtype's own name last.
    Names expected = MemberNames(d.Entity("PROPERTY_DET"));
    expected.push_back("depends_on");
    EXPECT_EQ(expected, MemberNames(d.Entity("DEPENDENT_P_DET")));
}

}  // namespace
}  // namespace qelgen_test
