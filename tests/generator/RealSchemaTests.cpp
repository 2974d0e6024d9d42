// The real schema file, read and derived: its counts, schema order, type numbers and emission order.

#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qelgen_test {
namespace {

using qelgen::SchemaOrderLess;

const char* const kSchemaOrder =
    "A6_ILLUSTRATION, A9_ILLUSTRATION, A_POSTERIORI_CASE_OF, A_POSTERIORI_SEMANTIC_RELATIONSHIP, "
    "A_POSTERIORI_VIEW_OF, A_PRIORI_SEMANTIC_RELATIONSHIP, ABSTRACT_FUNCTIONAL_MODEL_CLASS, ADDRESS, "
    "AGGREGATE_ENTITY_INSTANCE_VALUE, AGGREGATE_TYPE, AGGREGATE_VALUE, APPLICATION_CONTEXT, "
    "APPLICATION_CONTEXT_ELEMENT, APPLICATION_PROTOCOL_DEFINITION, ARRAY_TYPE, ARRAY_VALUE, AXIS1_PLACEMENT, "
    "AXIS1_PLACEMENT_TYPE, AXIS2_PLACEMENT_2D, AXIS2_PLACEMENT_2D_TYPE, AXIS2_PLACEMENT_3D, AXIS2_PLACEMENT_3D_TYPE, "
    "BAG_TYPE, BAG_VALUE, BASIC_SEMANTIC_UNIT, BOOLEAN_TYPE, CALENDAR_DATE, CARTESIAN_POINT, CLASS, "
    "CLASS_AND_PROPERTY_ELEMENTS, CLASS_BSU, CLASS_BSU_RELATED_CONTENT, CLASS_BSU_RELATIONSHIP, "
    "CLASS_DOCUMENT_RELATIONSHIP, CLASS_EXTENSION, CLASS_EXTENSION_EXTERNAL_ITEM, CLASS_INSTANCE_TYPE, "
    "CLASS_RELATED_BSU, CLASS_RELATED_DICTIONARY_ELEMENT, CLASS_VALUE_ASSIGNMENT, COMPLEX_TYPE, COMPONENT_CLASS, "
    "COMPONENT_CLASS_CASE_OF, CONDITION_DET, CONTENT_ITEM, CONTEXT_DEPENDENT_PROPERTY_VALUE, CONTEXT_DEPENDENT_UNIT, "
    "CONVERSION_BASED_UNIT, COORDINATED_UNIVERSAL_TIME_OFFSET, DATA_EXCHANGE_SPECIFICATION_IDENTIFICATION, "
    "DATA_PROTOCOL, DATA_TYPE, DATA_TYPE_BSU, DATA_TYPE_ELEMENT, DATE, DATE_AND_TIME, DATES, DEPENDENT_P_DET, "
    "DERIVED_UNIT, DERIVED_UNIT_ELEMENT, DESCRIPTION_ATTRIBUTE, DIALOGUE_RESOURCE, DIC_CLASS_INSTANCE, "
    "DIC_COMPONENT_INSTANCE, DIC_F_MODEL_INSTANCE, DIC_F_VIEW_INSTANCE, DIC_FEATURE_INSTANCE, DIC_ITEM_INSTANCE, "
    "DIC_MATERIAL_INSTANCE, DIC_UNIT, DIC_VALUE, DICTIONARY, DICTIONARY_ELEMENT, DICTIONARY_EXTERNAL_ITEM, "
    "DICTIONARY_IDENTIFICATION, DICTIONARY_IN_STANDARD_FORMAT, DIMENSIONAL_EXPONENTS, DIRECTION, DOCUMENT, "
    "DOCUMENT_BSU, DOCUMENT_CONTENT, DOCUMENT_ELEMENT, DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, "
    "DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS, ENTITY_INSTANCE_TYPE, ENTITY_INSTANCE_TYPE_FOR_AGGREGATE, "
    "EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION, EXPLICIT_ITEM_CLASS_EXTENSION, EXPLICIT_MODEL_CLASS_EXTENSION, "
    "EXTERNAL_CONTENT, EXTERNAL_FILE_PROTOCOL, EXTERNAL_FILE_UNIT, EXTERNAL_ITEM, FEATURE_CLASS, "
    "FEATURE_CLASS_CASE_OF, FM_CLASS_VIEW_OF, FUNCTIONAL_MODEL_CLASS, FUNCTIONAL_VIEW_CLASS, "
    "GEOMETRIC_REPRESENTATION_CONTEXT, GEOMETRIC_REPRESENTATION_CONTEXT_TYPE, GEOMETRIC_REPRESENTATION_ITEM, "
    "GLOBAL_LANGUAGE_ASSIGNMENT, GLOBAL_UNIT_ASSIGNED_CONTEXT, GRAPHICS, HTTP_CLASS_DIRECTORY, HTTP_FILE, "
    "HTTP_PROTOCOL, ID_ATTRIBUTE, IDENTIFIED_DOCUMENT, ILLUSTRATION, INT_CURRENCY_TYPE, INT_LEVEL_SPEC_VALUE, "
    "INT_MEASURE_TYPE, INT_TYPE, ITEM_CLASS, ITEM_CLASS_CASE_OF, ITEM_NAMES, LABEL_WITH_LANGUAGE, "
    "LANGUAGE_SPECIFIC_CONTENT, LENGTH_MEASURE_WITH_UNIT, LENGTH_UNIT, LEVEL_SPEC_VALUE, LEVEL_TYPE, "
    "LIB_COMPONENT_INSTANCE, LIB_F_MODEL_INSTANCE, LIB_FEATURE_INSTANCE, LIB_ITEM_INSTANCE, LIB_MATERIAL_INSTANCE, "
    "LIBRARY, LIBRARY_IIM_IDENTIFICATION, LIBRARY_IN_STANDARD_FORMAT, LINKED_INTERFACE_PROGRAM_PROTOCOL, LIST_TYPE, "
    "LIST_VALUE, LOCAL_TIME, MATERIAL_CLASS, MATERIAL_CLASS_CASE_OF, MATHEMATICAL_STRING, MEASURE_WITH_UNIT, "
    "MESSAGE, MODEL_CLASS_EXTENSION, NAME_ATTRIBUTE, NAMED_TYPE, NAMED_UNIT, NON_DEPENDENT_P_DET, "
    "NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS, NON_QUANTITATIVE_CODE_TYPE, NON_QUANTITATIVE_INT_TYPE, NON_SI_UNIT, "
    "NON_STANDARD_DATA_PROTOCOL, NON_STANDARD_PROTOCOL, NON_STANDARD_SIMPLE_PROGRAM_PROTOCOL, "
    "NOT_TRANSLATABLE_EXTERNAL_CONTENT, NOT_TRANSLATED_EXTERNAL_CONTENT, NULL_VALUE, NUMBER_TYPE, ORDINAL_DATE, "
    "ORGANIZATION, PERSON, PLACEMENT, PLACEMENT_TYPE, POINT, PRESENT_TRANSLATIONS, PROGRAM_LIBRARY_BSU, "
    "PROGRAM_LIBRARY_CONTENT, PROGRAM_LIBRARY_ELEMENT, PROGRAM_PROTOCOL, PROGRAM_REFERENCE, PROGRAM_REFERENCE_TYPE, "
    "PROPERTY_BSU, PROPERTY_CLASSIFICATION, PROPERTY_DET, PROPERTY_VALUE, PROPERTY_VALUE_EXTERNAL_ITEM, "
    "PROPERTY_VALUE_RECOMMENDED_PRESENTATION, REAL_CURRENCY_TYPE, REAL_LEVEL_SPEC_VALUE, REAL_MEASURE_TYPE, "
    "REAL_TYPE, REFERENCED_DOCUMENT, REFERENCED_GRAPHICS, REPRESENTATION, REPRESENTATION_CONTEXT, "
    "REPRESENTATION_ITEM, REPRESENTATION_P_DET, REPRESENTATION_REFERENCE, REPRESENTATION_REFERENCE_TYPE, "
    "REPRESENTATION_TYPE, SET_TYPE, SET_VALUE, SET_WITH_SUBSET_CONSTRAINT_TYPE, SET_WITH_SUBSET_CONSTRAINT_VALUE, "
    "SI_UNIT, SIMPLE_PROGRAM_PROTOCOL, SIMPLE_TYPE, STANDARD_DATA_PROTOCOL, STANDARD_PROTOCOL, "
    "STANDARD_SIMPLE_PROGRAM_PROTOCOL, STRING_TYPE, SUPPLIER_BSU, SUPPLIER_BSU_RELATED_CONTENT, "
    "SUPPLIER_BSU_RELATIONSHIP, SUPPLIER_ELEMENT, SUPPLIER_PROGRAM_LIBRARY_RELATIONSHIP, SUPPLIER_RELATED_BSU, "
    "SUPPLIER_RELATED_DICTIONARY_ELEMENT, TABLE_BSU, TRANSLATED_EXTERNAL_CONTENT, TRANSLATED_LABEL, "
    "TRANSLATED_STRING_VALUE, TRANSLATED_TEXT, UNCONTROLLED_ENTITY_INSTANCE_VALUE, VALUE_DOMAIN, VECTOR, "
    "VIEW_CONTROL_VARIABLE_RANGE, VIEW_EXCHANGE_PROTOCOL_IDENTIFICATION, WEEK_OF_YEAR_AND_DAY_DATE";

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
    EXPECT_EQ(expected, actual);
    EXPECT_EQ("KILO", s.enumerations[4].literals[5]);
    EXPECT_EQ("DEGREE_CELSIUS", s.enumerations[5].literals[22]);
    EXPECT_EQ("SIEVERT", s.enumerations[5].literals[27]);
    EXPECT_EQ("BEHIND", s.enumerations[0].literals[2]);
}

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
    const Names expected = List(kSchemaOrder);
    ASSERT_EQ(217u, expected.size());
    EXPECT_EQ(expected, NamesOf(d, d.schemaOrder));
    for (std::size_t p = 0; p < d.schemaOrder.size(); ++p) {
        const auto& info = d.entities[d.schemaOrder[p]];
        EXPECT_EQ(static_cast<int>(p), info.schemaPosition) << expected[p];
        EXPECT_EQ(3546 + static_cast<int>(p), info.typeNumber) << expected[p];
    }
    EXPECT_EQ(3546, d.Entity("A6_ILLUSTRATION").typeNumber);
    EXPECT_EQ(3576, d.Entity("CLASS_BSU").typeNumber);
    EXPECT_EQ(3762, d.Entity("WEEK_OF_YEAR_AND_DAY_DATE").typeNumber);
}

TEST(RealSchema, SchemaOrderComparesLowerCaseForms) {
    // The underscore sorts after digits and before letters, unlike in the upper-case names.
    EXPECT_TRUE(SchemaOrderLess("A6_ILLUSTRATION", "A_POSTERIORI_CASE_OF"));
    EXPECT_TRUE(SchemaOrderLess("A_POSTERIORI_CASE_OF", "ABSTRACT_FUNCTIONAL_MODEL_CLASS"));
    EXPECT_TRUE(SchemaOrderLess("DATE_AND_TIME", "DATES"));
    EXPECT_FALSE(SchemaOrderLess("DATES", "DATE_AND_TIME"));
    EXPECT_FALSE(SchemaOrderLess("DATE", "DATE"));
    EXPECT_TRUE(std::string("DATES") < std::string("DATE_AND_TIME")) << "what a plain comparison would give";
}

// The file lists the entities in the catalogue's emission order, group by group.
struct CatalogueGroup {
    const char* first;
    const char* last;
    std::size_t size;
};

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
    for (std::size_t i = 0; i < PlibSchema().entities.size(); ++i) fileOrder.push_back(static_cast<qelgen::EntityIndex>(i));
    EXPECT_EQ(NamesOf(d, fileOrder), NamesOf(d, d.emissionOrder));

    const Names emitted = NamesOf(d, d.emissionOrder);
    std::size_t start = 0;
    for (const auto& g : kGroups) {
        ASSERT_LE(start + g.size, emitted.size());
        EXPECT_EQ(g.first, emitted[start]);
        EXPECT_EQ(g.last, emitted[start + g.size - 1]);
        start += g.size;
    }
    EXPECT_EQ(emitted.size(), start);
}

TEST(RealSchema, EmissionOrderPutsSupertypesFirstInPassesOverSchemaOrder) {
    const auto& d = PlibDerived();
    std::vector<int> place(d.entities.size());
    for (std::size_t i = 0; i < d.emissionOrder.size(); ++i) place[d.emissionOrder[i]] = static_cast<int>(i);
    for (const auto& info : d.entities)
        for (const auto& s : info.decl->supertypes)
            EXPECT_LT(place[d.byName.at(s)], place[info.index]) << info.decl->name << " before its supertype " << s;

    // Each pass runs in schema order, so a pass ends where schema order drops: groups 1-5 close the first pass,
    // 6-7 the second, 8 the third; group 9 holds the fourth (12 classes) and the fifth (2).
    std::vector<int> passSizes{1};
    for (std::size_t i = 1; i < d.emissionOrder.size(); ++i) {
        if (d.entities[d.emissionOrder[i]].schemaPosition < d.entities[d.emissionOrder[i - 1]].schemaPosition)
            passSizes.push_back(0);
        ++passSizes.back();
    }
    EXPECT_EQ(std::vector<int>({117, 58, 28, 12, 2}), passSizes);
}

}  // namespace
}  // namespace qelgen_test
