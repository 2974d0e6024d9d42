// The schema's worked lists as plain data: the 217 entity names in schema order, and the worked registrations
// and subtype lists. The generator's tests hold the derivation to them, and the registration tests the registry
// and the generator's catalogue of the schema, so that each list is written once. It needs neither the
// generator nor the runtime.
#ifndef QELPLIB_TESTS_WORKED_LISTS_H
#define QELPLIB_TESTS_WORKED_LISTS_H

#include <ostream>
#include <string>
#include <vector>

namespace qel_test {

using NameList = std::vector<std::string>;

// The order of registration, of the type numbers (3546 on) and of the visitor's operations.
inline const NameList& SchemaOrder() {
    // Index i holds position i + 1 and type number 3546 + i: CLASS stands at index 28, so its
    // position is 29 and its type number 3574. A name added, dropped or moved shifts the numbers
    // of the names after it, and the rows below must follow. The order puts digits before the
    // underscore and the underscore before letters, which is not plain character order:
    // A_PRIORI_SEMANTIC_RELATIONSHIP comes before ABSTRACT_FUNCTIONAL_MODEL_CLASS and
    // DATE_AND_TIME before DATES, whereas std::sort on the strings would swap both pairs.
    static const NameList names = {
        "A6_ILLUSTRATION", "A9_ILLUSTRATION", "A_POSTERIORI_CASE_OF", "A_POSTERIORI_SEMANTIC_RELATIONSHIP",
        "A_POSTERIORI_VIEW_OF", "A_PRIORI_SEMANTIC_RELATIONSHIP", "ABSTRACT_FUNCTIONAL_MODEL_CLASS", "ADDRESS",
        "AGGREGATE_ENTITY_INSTANCE_VALUE", "AGGREGATE_TYPE", "AGGREGATE_VALUE", "APPLICATION_CONTEXT",
        "APPLICATION_CONTEXT_ELEMENT", "APPLICATION_PROTOCOL_DEFINITION", "ARRAY_TYPE", "ARRAY_VALUE",
        "AXIS1_PLACEMENT", "AXIS1_PLACEMENT_TYPE", "AXIS2_PLACEMENT_2D", "AXIS2_PLACEMENT_2D_TYPE",
        "AXIS2_PLACEMENT_3D", "AXIS2_PLACEMENT_3D_TYPE", "BAG_TYPE", "BAG_VALUE", "BASIC_SEMANTIC_UNIT",
        "BOOLEAN_TYPE", "CALENDAR_DATE", "CARTESIAN_POINT", "CLASS", "CLASS_AND_PROPERTY_ELEMENTS", "CLASS_BSU",
        "CLASS_BSU_RELATED_CONTENT", "CLASS_BSU_RELATIONSHIP", "CLASS_DOCUMENT_RELATIONSHIP", "CLASS_EXTENSION",
        "CLASS_EXTENSION_EXTERNAL_ITEM", "CLASS_INSTANCE_TYPE", "CLASS_RELATED_BSU",
        "CLASS_RELATED_DICTIONARY_ELEMENT", "CLASS_VALUE_ASSIGNMENT", "COMPLEX_TYPE", "COMPONENT_CLASS",
        "COMPONENT_CLASS_CASE_OF", "CONDITION_DET", "CONTENT_ITEM", "CONTEXT_DEPENDENT_PROPERTY_VALUE",
        "CONTEXT_DEPENDENT_UNIT", "CONVERSION_BASED_UNIT", "COORDINATED_UNIVERSAL_TIME_OFFSET",
        "DATA_EXCHANGE_SPECIFICATION_IDENTIFICATION", "DATA_PROTOCOL", "DATA_TYPE", "DATA_TYPE_BSU",
        "DATA_TYPE_ELEMENT", "DATE", "DATE_AND_TIME", "DATES", "DEPENDENT_P_DET", "DERIVED_UNIT",
        "DERIVED_UNIT_ELEMENT", "DESCRIPTION_ATTRIBUTE", "DIALOGUE_RESOURCE", "DIC_CLASS_INSTANCE",
        "DIC_COMPONENT_INSTANCE", "DIC_F_MODEL_INSTANCE", "DIC_F_VIEW_INSTANCE", "DIC_FEATURE_INSTANCE",
        "DIC_ITEM_INSTANCE", "DIC_MATERIAL_INSTANCE", "DIC_UNIT", "DIC_VALUE", "DICTIONARY", "DICTIONARY_ELEMENT",
        "DICTIONARY_EXTERNAL_ITEM", "DICTIONARY_IDENTIFICATION", "DICTIONARY_IN_STANDARD_FORMAT",
        "DIMENSIONAL_EXPONENTS", "DIRECTION", "DOCUMENT", "DOCUMENT_BSU", "DOCUMENT_CONTENT", "DOCUMENT_ELEMENT",
        "DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", "DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS", "ENTITY_INSTANCE_TYPE",
        "ENTITY_INSTANCE_TYPE_FOR_AGGREGATE", "EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION",
        "EXPLICIT_ITEM_CLASS_EXTENSION", "EXPLICIT_MODEL_CLASS_EXTENSION", "EXTERNAL_CONTENT",
        "EXTERNAL_FILE_PROTOCOL", "EXTERNAL_FILE_UNIT", "EXTERNAL_ITEM", "FEATURE_CLASS", "FEATURE_CLASS_CASE_OF",
        "FM_CLASS_VIEW_OF", "FUNCTIONAL_MODEL_CLASS", "FUNCTIONAL_VIEW_CLASS", "GEOMETRIC_REPRESENTATION_CONTEXT",
        "GEOMETRIC_REPRESENTATION_CONTEXT_TYPE", "GEOMETRIC_REPRESENTATION_ITEM", "GLOBAL_LANGUAGE_ASSIGNMENT",
        "GLOBAL_UNIT_ASSIGNED_CONTEXT", "GRAPHICS", "HTTP_CLASS_DIRECTORY", "HTTP_FILE", "HTTP_PROTOCOL",
        "ID_ATTRIBUTE", "IDENTIFIED_DOCUMENT", "ILLUSTRATION", "INT_CURRENCY_TYPE", "INT_LEVEL_SPEC_VALUE",
        "INT_MEASURE_TYPE", "INT_TYPE", "ITEM_CLASS", "ITEM_CLASS_CASE_OF", "ITEM_NAMES", "LABEL_WITH_LANGUAGE",
        "LANGUAGE_SPECIFIC_CONTENT", "LENGTH_MEASURE_WITH_UNIT", "LENGTH_UNIT", "LEVEL_SPEC_VALUE", "LEVEL_TYPE",
        "LIB_COMPONENT_INSTANCE", "LIB_F_MODEL_INSTANCE", "LIB_FEATURE_INSTANCE", "LIB_ITEM_INSTANCE",
        "LIB_MATERIAL_INSTANCE", "LIBRARY", "LIBRARY_IIM_IDENTIFICATION", "LIBRARY_IN_STANDARD_FORMAT",
        "LINKED_INTERFACE_PROGRAM_PROTOCOL", "LIST_TYPE", "LIST_VALUE", "LOCAL_TIME", "MATERIAL_CLASS",
        "MATERIAL_CLASS_CASE_OF", "MATHEMATICAL_STRING", "MEASURE_WITH_UNIT", "MESSAGE", "MODEL_CLASS_EXTENSION",
        "NAME_ATTRIBUTE", "NAMED_TYPE", "NAMED_UNIT", "NON_DEPENDENT_P_DET", "NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS",
        "NON_QUANTITATIVE_CODE_TYPE", "NON_QUANTITATIVE_INT_TYPE", "NON_SI_UNIT", "NON_STANDARD_DATA_PROTOCOL",
        "NON_STANDARD_PROTOCOL", "NON_STANDARD_SIMPLE_PROGRAM_PROTOCOL", "NOT_TRANSLATABLE_EXTERNAL_CONTENT",
        "NOT_TRANSLATED_EXTERNAL_CONTENT", "NULL_VALUE", "NUMBER_TYPE", "ORDINAL_DATE", "ORGANIZATION", "PERSON",
        "PLACEMENT", "PLACEMENT_TYPE", "POINT", "PRESENT_TRANSLATIONS", "PROGRAM_LIBRARY_BSU",
        "PROGRAM_LIBRARY_CONTENT", "PROGRAM_LIBRARY_ELEMENT", "PROGRAM_PROTOCOL", "PROGRAM_REFERENCE",
        "PROGRAM_REFERENCE_TYPE", "PROPERTY_BSU", "PROPERTY_CLASSIFICATION", "PROPERTY_DET", "PROPERTY_VALUE",
        "PROPERTY_VALUE_EXTERNAL_ITEM", "PROPERTY_VALUE_RECOMMENDED_PRESENTATION", "REAL_CURRENCY_TYPE",
        "REAL_LEVEL_SPEC_VALUE", "REAL_MEASURE_TYPE", "REAL_TYPE", "REFERENCED_DOCUMENT", "REFERENCED_GRAPHICS",
        "REPRESENTATION", "REPRESENTATION_CONTEXT", "REPRESENTATION_ITEM", "REPRESENTATION_P_DET",
        "REPRESENTATION_REFERENCE", "REPRESENTATION_REFERENCE_TYPE", "REPRESENTATION_TYPE", "SET_TYPE", "SET_VALUE",
        "SET_WITH_SUBSET_CONSTRAINT_TYPE", "SET_WITH_SUBSET_CONSTRAINT_VALUE", "SI_UNIT", "SIMPLE_PROGRAM_PROTOCOL",
        "SIMPLE_TYPE", "STANDARD_DATA_PROTOCOL", "STANDARD_PROTOCOL", "STANDARD_SIMPLE_PROGRAM_PROTOCOL",
        "STRING_TYPE", "SUPPLIER_BSU", "SUPPLIER_BSU_RELATED_CONTENT", "SUPPLIER_BSU_RELATIONSHIP",
        "SUPPLIER_ELEMENT", "SUPPLIER_PROGRAM_LIBRARY_RELATIONSHIP", "SUPPLIER_RELATED_BSU",
        "SUPPLIER_RELATED_DICTIONARY_ELEMENT", "TABLE_BSU", "TRANSLATED_EXTERNAL_CONTENT", "TRANSLATED_LABEL",
        "TRANSLATED_STRING_VALUE", "TRANSLATED_TEXT", "UNCONTROLLED_ENTITY_INSTANCE_VALUE", "VALUE_DOMAIN", "VECTOR",
        "VIEW_CONTROL_VARIABLE_RANGE", "VIEW_EXCHANGE_PROTOCOL_IDENTIFICATION", "WEEK_OF_YEAR_AND_DAY_DATE"};
    return names;
}

// Entity names bare; the registry holds them qualified, and its supertype lists start with the root entry.
struct WorkedRegistration {
    const char* entity;
    int position;  // in schema order, from 1
    // Equals 3545 + position: 3546 for A6_ILLUSTRATION at 1, 3762 for WEEK_OF_YEAR_AND_DAY_DATE at
    // 217. Both are written out by hand, so a change to one must be carried to the other.
    int typeNumber;
    // Counts inherited attributes too and equals the size of explicitNames: CLASS_BSU has 3, and
    // two of them, code and version, already stand in the row of BASIC_SEMANTIC_UNIT. A name added
    // to a row needs this count raised with it.
    int nofExplicit;
    // Equals the size of inverseNames, inherited ones included: the 1 of COMPONENT_CLASS_CASE_OF
    // is associated_items, which CLASS lists as well.
    int nofInverse;
    // Cannot be computed from the two counts: it equals nofExplicit for COMPONENT_CLASS_CASE_OF
    // (25 and 25), but is 7 against 11 for CLASS and 7 against 14 for PROPERTY_DET. In these rows
    // it lies between 0 and nofExplicit.
    int externalMappingStartIndex;
    // A supertype stands before its own subtypes, and an ancestor reached over several paths
    // stands once: for COMPONENT_CLASS_CASE_OF, ITEM_CLASS and A_PRIORI_SEMANTIC_RELATIONSHIP both
    // come before ITEM_CLASS_CASE_OF, which is a subtype of each.
    NameList ancestors;    // supertype order
    // Runs the other way from ancestors: a subtype follows its own descendants, so
    // PROGRAM_LIBRARY_BSU comes before SUPPLIER_RELATED_BSU. The entity itself is not in its list.
    NameList descendants;  // subtype order
    // The order matters as much as the names: what a supertype declares comes before what a
    // subtype adds, as the 11 names of CLASS stand before the 14 further ones of
    // COMPONENT_CLASS_CASE_OF.
    NameList explicitNames;
    NameList inverseNames;
};

// Names the row in test messages.
inline void PrintTo(const WorkedRegistration& r, std::ostream* os) { *os << r.entity; }

inline const std::vector<WorkedRegistration>& WorkedRegistrations() {
    // Shared by the rows of CLASS, COMPONENT_CLASS_CASE_OF and FUNCTIONAL_MODEL_CLASS. A name
    // added here lengthens all three lists at once, while their counts of 11, 25 and 27 are
    // literals that must be raised by hand.
    static const NameList kClassExplicit = {"identified_by", "time_stamps", "revision", "names", "definition",
                                            "source_doc_of_definition", "note", "remark", "its_superclass",
                                            "described_by", "defined_types"};
    // Uses kClassExplicit without a capture, which is possible because that list has static
    // storage. Both must stay above rows, whose initialiser calls this lambda.
    static const auto classExplicitAnd = [](const NameList& more) {
        // Appending to a copy leaves the shared list at 11 names for the next call: 11 + 14 gives
        // the 25 of COMPONENT_CLASS_CASE_OF, 11 + 16 the 27 of FUNCTIONAL_MODEL_CLASS.
        NameList names = kClassExplicit;
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    // Twelve of the 217 entities, and not strictly by position: PROPERTY_DET (172) stands before
    // NULL_VALUE (155). Find a row by its entity name, not by its index or by a binary search on
    // position.
    static const std::vector<WorkedRegistration> rows = {
        {"A6_ILLUSTRATION", 1, 3546, 6, 1, 6,
         {"EXTERNAL_ITEM", "CLASS_EXTENSION_EXTERNAL_ITEM", "DIALOGUE_RESOURCE", "GRAPHICS", "ILLUSTRATION"},
         {},
         {"used_protocol", "content", "code", "kind_of_content", "width", "height"},
         {"belongs_to"}},
        {"A_POSTERIORI_SEMANTIC_RELATIONSHIP", 4, 3549, 0, 0, 0, {}, {"A_POSTERIORI_CASE_OF", "A_POSTERIORI_VIEW_OF"},
         {}, {}},
        {"ARRAY_TYPE", 15, 3560, 5, 0, 1,
         {"AGGREGATE_TYPE"},
         {},
         {"bound_1", "bound_2", "value_type", "uniqueness", "are_optional"},
         {}},
        // SUPPLIER_BSU and SUPPLIER_RELATED_BSU share a name bucket: schema order decides, and PROGRAM_LIBRARY_BSU,
        // below SUPPLIER_RELATED_BSU, comes between them.
        {"BASIC_SEMANTIC_UNIT", 25, 3570, 2, 2, 0,
         {},
         {"DOCUMENT_BSU", "TABLE_BSU", "CLASS_RELATED_BSU", "PROPERTY_BSU", "DATA_TYPE_BSU", "SUPPLIER_BSU",
          "PROGRAM_LIBRARY_BSU", "SUPPLIER_RELATED_BSU", "CLASS_BSU"},
         {"code", "version"},
         {"definition", "referenced_by"}},
        {"CLASS", 29, 3574, 11, 1, 7,
         {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS"},
         {"NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS", "FUNCTIONAL_VIEW_CLASS", "MATERIAL_CLASS_CASE_OF",
          "COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF", "ITEM_CLASS_CASE_OF", "FUNCTIONAL_MODEL_CLASS",
          "FM_CLASS_VIEW_OF", "A_PRIORI_SEMANTIC_RELATIONSHIP", "MATERIAL_CLASS", "FEATURE_CLASS", "COMPONENT_CLASS",
          "ITEM_CLASS", "ABSTRACT_FUNCTIONAL_MODEL_CLASS"},
         kClassExplicit,
         {"associated_items"}},
        // The redeclared code keeps place 0; inherited inverse names follow the own explicit defined_by.
        {"CLASS_BSU", 31, 3576, 3, 5, 1,
         {"BASIC_SEMANTIC_UNIT"},
         {},
         {"code", "version", "defined_by"},
         {"definition", "referenced_by", "subclasses", "added_visible_properties", "added_visible_data_types"}},
        {"COMPONENT_CLASS_CASE_OF", 43, 3588, 25, 1, 25,
         {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS", "CLASS", "ITEM_CLASS", "A_PRIORI_SEMANTIC_RELATIONSHIP",
          "ITEM_CLASS_CASE_OF", "COMPONENT_CLASS"},
         {},
         classExplicitAnd({"simplified_drawing", "sub_class_properties", "class_constant_values", "coded_name",
                           "referenced_classes", "referenced_properties", "referenced_data_types",
                           "referenced_tables", "referenced_documents", "is_case_of", "imported_properties",
                           "imported_types", "imported_tables", "imported_documents"}),
         {"associated_items"}},
        {"DOCUMENT_CONTENT", 81, 3626, 4, 0, 2,
         {"CONTENT_ITEM", "EXTERNAL_ITEM", "DICTIONARY_EXTERNAL_ITEM", "CLASS_BSU_RELATED_CONTENT"},
         {},
         {"dictionary_definition", "used_protocol", "content", "revision"},
         {}},
        // Reaches CLASS over two paths: CLASS, its ancestors and its attributes stand once.
        {"FUNCTIONAL_MODEL_CLASS", 97, 3642, 27, 1, 27,
         {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS", "CLASS", "A_PRIORI_SEMANTIC_RELATIONSHIP",
          "ABSTRACT_FUNCTIONAL_MODEL_CLASS"},
         {},
         classExplicitAnd({"referenced_classes", "referenced_properties", "referenced_data_types",
                           "referenced_tables", "referenced_documents", "created_view", "v_c_v_range",
                           "imported_properties_from_view", "imported_types_from_view", "imported_tables_from_view",
                           "imported_documents_from_view", "case_of", "imported_properties_from_models",
                           "imported_types_from_models", "imported_tables_from_models",
                           "imported_documents_from_models"}),
         {"associated_items"}},
        {"PROPERTY_DET", 172, 3717, 14, 0, 7,
         {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS"},
         {"REPRESENTATION_P_DET", "CONDITION_DET", "DEPENDENT_P_DET", "NON_DEPENDENT_P_DET"},
         {"identified_by", "time_stamps", "revision", "names", "definition", "source_doc_of_definition", "note",
          "remark", "preferred_symbol", "synonymous_symbols", "figure", "det_classification", "domain", "formula"},
         {}},
        {"NULL_VALUE", 155, 3700, 0, 0, 0, {}, {}, {}, {}},
        {"WEEK_OF_YEAR_AND_DAY_DATE", 217, 3762, 3, 0, 1,
         {"DATE"},
         {},
         {"year_component", "week_component", "day_component"},
         {}},
    };
    // The rows are built on the first call and live until the program ends, so a reference to them
    // may be kept. As the function is inline, the translation units that include this header share
    // one table.
    return rows;
}

// Siblings go by name bucket, not schema order; a descendant reached twice stands at its first place.
struct WorkedSubtypes {
    // A pointer to a literal: compare it by content, for instance through std::string, because ==
    // between two such pointers compares addresses.
    const char* entity;
    NameList directSubtypes;        // sibling order
    // Runs parallel to directSubtypes, one bucket for each name, in the range 0 to 511 and never
    // falling. On a tie schema order decides: SUPPLIER_BSU and SUPPLIER_RELATED_BSU both have 253.
    // A subtype inserted above needs its bucket inserted at the same index.
    std::vector<unsigned> buckets;  // their name buckets (n = 512)
    // Built by visiting the direct subtypes in order, each one's descendants before itself, and
    // skipping names already listed. For ITEM_CLASS, bucket 40 gives MATERIAL_CLASS_CASE_OF and
    // MATERIAL_CLASS; bucket 72 then gives COMPONENT_CLASS_CASE_OF, FEATURE_CLASS_CASE_OF and
    // ITEM_CLASS_CASE_OF, its third subtype being listed already; buckets 280 and 305 add just
    // FEATURE_CLASS and COMPONENT_CLASS themselves.
    NameList descendants;           // subtype order; empty where it is not worked here
};

// Has to stay in the namespace of WorkedSubtypes, since GoogleTest finds a PrintTo by
// argument-dependent lookup.
inline void PrintTo(const WorkedSubtypes& r, std::ostream* os) { *os << r.entity; }

inline const std::vector<WorkedSubtypes>& WorkedSubtypeLists() {
    // The descendants of CLASS and BASIC_SEMANTIC_UNIT also stand in WorkedRegistrations, so a
    // change to either list has to be made in both places.
    static const std::vector<WorkedSubtypes> rows = {
        {"DATE",
         {"WEEK_OF_YEAR_AND_DAY_DATE", "CALENDAR_DATE", "ORDINAL_DATE"},
         {96, 114, 232},
         {"WEEK_OF_YEAR_AND_DAY_DATE", "CALENDAR_DATE", "ORDINAL_DATE"}},
        {"ITEM_CLASS",
         {"MATERIAL_CLASS", "ITEM_CLASS_CASE_OF", "FEATURE_CLASS", "COMPONENT_CLASS"},
         {40, 72, 280, 305},
         {"MATERIAL_CLASS_CASE_OF", "MATERIAL_CLASS", "COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF",
          "ITEM_CLASS_CASE_OF", "FEATURE_CLASS", "COMPONENT_CLASS"}},
        {"CLASS",
         {"FUNCTIONAL_VIEW_CLASS", "A_PRIORI_SEMANTIC_RELATIONSHIP", "ITEM_CLASS", "ABSTRACT_FUNCTIONAL_MODEL_CLASS"},
         {206, 293, 362, 478},
         {"NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS", "FUNCTIONAL_VIEW_CLASS", "MATERIAL_CLASS_CASE_OF",
          "COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF", "ITEM_CLASS_CASE_OF", "FUNCTIONAL_MODEL_CLASS",
          "FM_CLASS_VIEW_OF", "A_PRIORI_SEMANTIC_RELATIONSHIP", "MATERIAL_CLASS", "FEATURE_CLASS", "COMPONENT_CLASS",
          "ITEM_CLASS", "ABSTRACT_FUNCTIONAL_MODEL_CLASS"}},
        {"BASIC_SEMANTIC_UNIT",
         {"CLASS_RELATED_BSU", "PROPERTY_BSU", "DATA_TYPE_BSU", "SUPPLIER_BSU", "SUPPLIER_RELATED_BSU", "CLASS_BSU"},
         {14, 17, 243, 253, 253, 298},
         {"DOCUMENT_BSU", "TABLE_BSU", "CLASS_RELATED_BSU", "PROPERTY_BSU", "DATA_TYPE_BSU", "SUPPLIER_BSU",
          "PROGRAM_LIBRARY_BSU", "SUPPLIER_RELATED_BSU", "CLASS_BSU"}},
        {"ITEM_CLASS_CASE_OF",
         {"MATERIAL_CLASS_CASE_OF", "COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF"},
         {4, 151, 285},
         {"MATERIAL_CLASS_CASE_OF", "COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF"}},
        {"A_PRIORI_SEMANTIC_RELATIONSHIP",
         {"ITEM_CLASS_CASE_OF", "FUNCTIONAL_MODEL_CLASS", "FM_CLASS_VIEW_OF"},
         {72, 74, 484},
         {}},
    };
    // A check over these rows must pass over an empty descendants list rather than expect no
    // descendants: A_PRIORI_SEMANTIC_RELATIONSHIP has three direct subtypes and still leaves it
    // empty.
    return rows;
}

}  // namespace qel_test

#endif
