// The registered lists of the real schema: supertype, subtype and attribute-name lists with their counts, the
// name buckets that order siblings, and the invariants that tie the lists together.

#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qelgen_test {
namespace {

using qelgen::NameBucket;

struct Registration {
    const char* entity;
    int position;  // in schema order, from 1
    int typeNumber;
    int nofExplicit;
    int nofInverse;
    int externalMappingStartIndex;
    const char* ancestors;
    const char* descendants;  // nullptr: given with the worked subtype lists
    const char* explicitNames;
    const char* inverseNames;
};

void PrintTo(const Registration& r, std::ostream* os) { *os << r.entity; }

const Registration kRegistrations[] = {
    {"A6_ILLUSTRATION", 1, 3546, 6, 1, 6,
     "EXTERNAL_ITEM, CLASS_EXTENSION_EXTERNAL_ITEM, DIALOGUE_RESOURCE, GRAPHICS, ILLUSTRATION", "",
     "used_protocol, content, code, kind_of_content, width, height", "belongs_to"},
    {"A_POSTERIORI_SEMANTIC_RELATIONSHIP", 4, 3549, 0, 0, 0, "", "A_POSTERIORI_CASE_OF, A_POSTERIORI_VIEW_OF", "", ""},
    {"ARRAY_TYPE", 15, 3560, 5, 0, 1, "AGGREGATE_TYPE", "", "bound_1, bound_2, value_type, uniqueness, are_optional",
     ""},
    {"BASIC_SEMANTIC_UNIT", 25, 3570, 2, 2, 0, "",
     "DOCUMENT_BSU, TABLE_BSU, CLASS_RELATED_BSU, PROPERTY_BSU, DATA_TYPE_BSU, SUPPLIER_BSU, PROGRAM_LIBRARY_BSU, "
     "SUPPLIER_RELATED_BSU, CLASS_BSU",
     "code, version", "definition, referenced_by"},
    {"CLASS", 29, 3574, 11, 1, 7, "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS", nullptr,
     "identified_by, time_stamps, revision, names, definition, source_doc_of_definition, note, remark, "
     "its_superclass, described_by, defined_types",
     "associated_items"},
    {"CLASS_BSU", 31, 3576, 3, 5, 1, "BASIC_SEMANTIC_UNIT", "", "code, version, defined_by",
     "definition, referenced_by, subclasses, added_visible_properties, added_visible_data_types"},
    {"COMPONENT_CLASS_CASE_OF", 43, 3588, 25, 1, 25,
     "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS, ITEM_CLASS, A_PRIORI_SEMANTIC_RELATIONSHIP, "
     "ITEM_CLASS_CASE_OF, COMPONENT_CLASS",
     "",
     "identified_by, time_stamps, revision, names, definition, source_doc_of_definition, note, remark, "
     "its_superclass, described_by, defined_types, simplified_drawing, sub_class_properties, class_constant_values, "
     "coded_name, referenced_classes, referenced_properties, referenced_data_types, referenced_tables, "
     "referenced_documents, is_case_of, imported_properties, imported_types, imported_tables, imported_documents",
     "associated_items"},
    {"DOCUMENT_CONTENT", 81, 3626, 4, 0, 2,
     "CONTENT_ITEM, EXTERNAL_ITEM, DICTIONARY_EXTERNAL_ITEM, CLASS_BSU_RELATED_CONTENT", "",
     "dictionary_definition, used_protocol, content, revision", ""},
    {"FUNCTIONAL_MODEL_CLASS", 97, 3642, 27, 1, 27,
     "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS, A_PRIORI_SEMANTIC_RELATIONSHIP, "
     "ABSTRACT_FUNCTIONAL_MODEL_CLASS",
     "",
     "identified_by, time_stamps, revision, names, definition, source_doc_of_definition, note, remark, "
     "its_superclass, described_by, defined_types, referenced_classes, referenced_properties, referenced_data_types, "
     "referenced_tables, referenced_documents, created_view, v_c_v_range, imported_properties_from_view, "
     "imported_types_from_view, imported_tables_from_view, imported_documents_from_view, case_of, "
     "imported_properties_from_models, imported_types_from_models, imported_tables_from_models, "
     "imported_documents_from_models",
     "associated_items"},
    {"PROPERTY_DET", 172, 3717, 14, 0, 7, "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS",
     "REPRESENTATION_P_DET, CONDITION_DET, DEPENDENT_P_DET, NON_DEPENDENT_P_DET",
     "identified_by, time_stamps, revision, names, definition, source_doc_of_definition, note, remark, "
     "preferred_symbol, synonymous_symbols, figure, det_classification, domain, formula",
     ""},
    {"NULL_VALUE", 155, 3700, 0, 0, 0, "", "", "", ""},
    {"WEEK_OF_YEAR_AND_DAY_DATE", 217, 3762, 3, 0, 1, "DATE", "", "year_component, week_component, day_component", ""},
};

class RegisteredType : public ::testing::TestWithParam<Registration> {};

TEST_P(RegisteredType, HasItsWorkedRecordAndLists) {
    const Registration& r = GetParam();
    const auto& d = PlibDerived();
    const auto& info = d.Entity(r.entity);
    EXPECT_EQ(r.position - 1, info.schemaPosition);
    EXPECT_EQ(r.typeNumber, info.typeNumber);
    EXPECT_EQ(r.nofExplicit, info.nofExplicit);
    EXPECT_EQ(r.nofInverse, info.nofInverse);
    EXPECT_EQ(r.externalMappingStartIndex, info.externalMappingStartIndex);
    EXPECT_EQ(List(r.ancestors), NamesOf(d, info.ancestors));
    if (r.descendants) {
        EXPECT_EQ(List(r.descendants), NamesOf(d, info.descendants));
    }
    Names names = List(r.explicitNames);
    for (const auto& n : List(r.inverseNames)) names.push_back(n);
    EXPECT_EQ(names, MemberNames(info));
}

INSTANTIATE_TEST_SUITE_P(RealSchema, RegisteredType, ::testing::ValuesIn(kRegistrations));

struct SubtypeCase {
    const char* entity;
    const char* directSubtypes;  // sibling order
    std::vector<unsigned> buckets;
    const char* descendants;
};

void PrintTo(const SubtypeCase& c, std::ostream* os) { *os << c.entity; }

const SubtypeCase kSubtypes[] = {
    {"DATE", "WEEK_OF_YEAR_AND_DAY_DATE, CALENDAR_DATE, ORDINAL_DATE", {96, 114, 232},
     "WEEK_OF_YEAR_AND_DAY_DATE, CALENDAR_DATE, ORDINAL_DATE"},
    {"ITEM_CLASS", "MATERIAL_CLASS, ITEM_CLASS_CASE_OF, FEATURE_CLASS, COMPONENT_CLASS", {40, 72, 280, 305},
     "MATERIAL_CLASS_CASE_OF, MATERIAL_CLASS, COMPONENT_CLASS_CASE_OF, FEATURE_CLASS_CASE_OF, ITEM_CLASS_CASE_OF, "
     "FEATURE_CLASS, COMPONENT_CLASS"},
    {"CLASS", "FUNCTIONAL_VIEW_CLASS, A_PRIORI_SEMANTIC_RELATIONSHIP, ITEM_CLASS, ABSTRACT_FUNCTIONAL_MODEL_CLASS",
     {206, 293, 362, 478},
     "NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS, FUNCTIONAL_VIEW_CLASS, MATERIAL_CLASS_CASE_OF, COMPONENT_CLASS_CASE_OF, "
     "FEATURE_CLASS_CASE_OF, ITEM_CLASS_CASE_OF, FUNCTIONAL_MODEL_CLASS, FM_CLASS_VIEW_OF, "
     "A_PRIORI_SEMANTIC_RELATIONSHIP, MATERIAL_CLASS, FEATURE_CLASS, COMPONENT_CLASS, ITEM_CLASS, "
     "ABSTRACT_FUNCTIONAL_MODEL_CLASS"},
    {"BASIC_SEMANTIC_UNIT", "CLASS_RELATED_BSU, PROPERTY_BSU, DATA_TYPE_BSU, SUPPLIER_BSU, SUPPLIER_RELATED_BSU, CLASS_BSU",
     {14, 17, 243, 253, 253, 298},
     "DOCUMENT_BSU, TABLE_BSU, CLASS_RELATED_BSU, PROPERTY_BSU, DATA_TYPE_BSU, SUPPLIER_BSU, PROGRAM_LIBRARY_BSU, "
     "SUPPLIER_RELATED_BSU, CLASS_BSU"},
    {"ITEM_CLASS_CASE_OF", "MATERIAL_CLASS_CASE_OF, COMPONENT_CLASS_CASE_OF, FEATURE_CLASS_CASE_OF", {4, 151, 285},
     "MATERIAL_CLASS_CASE_OF, COMPONENT_CLASS_CASE_OF, FEATURE_CLASS_CASE_OF"},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", "ITEM_CLASS_CASE_OF, FUNCTIONAL_MODEL_CLASS, FM_CLASS_VIEW_OF", {72, 74, 484},
     nullptr},
};

class SubtypeList : public ::testing::TestWithParam<SubtypeCase> {};

TEST_P(SubtypeList, SiblingsByBucketThenPostOrder) {
    const SubtypeCase& c = GetParam();
    const auto& d = PlibDerived();
    const auto& info = d.Entity(c.entity);
    const Names direct = NamesOf(d, info.directSubtypes);
    EXPECT_EQ(List(c.directSubtypes), direct);
    ASSERT_EQ(c.buckets.size(), direct.size());
    for (std::size_t i = 0; i < direct.size(); ++i) EXPECT_EQ(c.buckets[i], NameBucket(direct[i], 512)) << direct[i];
    if (c.descendants) {
        EXPECT_EQ(List(c.descendants), NamesOf(d, info.descendants));
    }
}

INSTANTIATE_TEST_SUITE_P(RealSchema, SubtypeList, ::testing::ValuesIn(kSubtypes));

TEST(NameBucket, WorkedValues) {
    EXPECT_EQ(433u, NameBucket("DATE", 512)) << "h = 2090926, h >> 16 = 31";
    EXPECT_EQ((2090926u ^ 31u) & 511u, NameBucket("DATE", 512));
    EXPECT_EQ(253u, NameBucket("SUPPLIER_BSU", 512));
    EXPECT_EQ(253u, NameBucket("SUPPLIER_RELATED_BSU", 512));
    EXPECT_EQ(11u, NameBucket("CLASS", 128));
    EXPECT_EQ(3u, NameBucket("DICTIONARY_EXTERNAL_ITEM", 128));
    EXPECT_EQ(127u, NameBucket("DIALOGUE_RESOURCE", 128));
    EXPECT_EQ(4u, NameBucket("identified_by", 16));
    EXPECT_EQ(9u, NameBucket("its_superclass", 16));
    EXPECT_EQ(11u, NameBucket("defined_types", 16));
    EXPECT_EQ(12u, NameBucket("described_by", 16));
    EXPECT_EQ(0u, NameBucket("", 512));
}

TEST(NameBucket, WrapsModulo2To32) {
    // Long names overflow 32 bits many times over; the value depends on every character.
    const std::string name = "DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS";
    std::uint32_t h = 0;
    for (unsigned char c : name) h = 31u * h + c;
    EXPECT_EQ((h ^ (h >> 16)) & 511u, NameBucket(name, 512));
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
    EXPECT_EQ(352, ancestorEntries);
    EXPECT_EQ(352, descendantEntries);
    EXPECT_EQ(1162, names);
    EXPECT_EQ(1099, explicitNames);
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
        EXPECT_LE(a.externalMappingStartIndex, a.nofExplicit) << name;
        for (int p = 0; p < static_cast<int>(a.members.size()); ++p)
            EXPECT_EQ(p >= a.nofExplicit, a.members[p].inverse) << name << " entry " << p;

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
            const bool aBelowB = std::count(b.descendants.begin(), b.descendants.end(), a.index) > 0;
            const bool bAboveA = std::count(a.ancestors.begin(), a.ancestors.end(), b.index) > 0;
            EXPECT_EQ(aBelowB, bAboveA) << name << " / " << b.decl->name;
        }
        // Every descendant comes after all of its own descendants.
        for (std::size_t i = 0; i < a.descendants.size(); ++i)
            for (qelgen::EntityIndex below : d.entities[a.descendants[i]].descendants) {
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
    Names expected = MemberNames(d.Entity("PROPERTY_DET"));
    expected.push_back("depends_on");
    EXPECT_EQ(expected, MemberNames(d.Entity("DEPENDENT_P_DET")));
}

}  // namespace
}  // namespace qelgen_test
