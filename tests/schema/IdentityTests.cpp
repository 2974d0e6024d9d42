// Which part's attribute object each entry of a member table is, for the rows of the catalogue that say so
// (redeclarations, shared virtual parts, classes with two supertypes), the kinds at positions, and both held in
// copies and after assignment.

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace schema_test {
namespace {

// Entry `position` of a new `entity` is `target`.
struct Entry {
    // The class name as text. Labels show it, and Probe passes it on to FillValues and
    // FindEntityClass, so it has to name the class that create makes; the macros below take both
    // from one argument.
    const char* entity;
    int position;
    // Text for failure messages only; the comparison itself goes through target. A TABLE_AT row
    // reads like "BASIC_SEMANTIC_UNIT::GetMember(2)" here, an AT row like
    // "BASIC_SEMANTIC_UNIT::version".
    const char* expected;
    // Hands back a new object that the caller owns; the tests put it into an EntityPtr at once.
    QelEntity* (*create)();
    // Finds the attribute in whichever object it is given, so one row serves a source, its copy
    // and an assignment target. The macros supply lambdas without captures, which is what lets
    // them convert to a plain function pointer.
    QelAttribute* (*target)(QelEntity*);
};

// The pointer to member names the part, so it reaches that part's object even where a more derived
// class declares a member of the same name and hides it. The cast is dynamic because static_cast
// cannot go down from a virtual base. Its result is dereferenced unchecked, so e must really be an
// Entity; the row macros ensure this by using the same Entity for create.
#define QEL_TEST_MEMBER_OF(Entity, Part, member) \
    [](QelEntity* e) -> QelAttribute* { return &(dynamic_cast<plib::Entity*>(e)->*QEL_MEMBER(plib::Part, member)); }

// The data member `member` as found in Part.
#define AT(Entity, position, Part, member)                                    \
    Entry {                                                                   \
        #Entity, position, #Part "::" #member, &qel_test::New<plib::Entity>, \
            QEL_TEST_MEMBER_OF(Entity, Part, member)                          \
    }

// Entry `index` of the Part part's own member table (a qualified, non-virtual call).
#define TABLE_AT(Entity, position, Part, index)                                                            \
    Entry {                                                                                                \
        #Entity, position, #Part "::GetMember(" #index ")", &qel_test::New<plib::Entity>,                 \
            [](QelEntity* e) -> QelAttribute* { return dynamic_cast<plib::Part*>(e)->plib::Part::GetMember(index); } \
    }

// Built once on first use and then kept for the whole run. Probes stores references to single
// rows, so this has to go on returning the same vector, not a copy.
const std::vector<Entry>& Entries() {
    // An attribute's position depends on whose table is asked, because derived classes put entries
    // in front of inherited ones. BASIC_SEMANTIC_UNIT has definition at 2, but CLASS_BSU places
    // defined_by there and definition moves to 3. In the same way associated_items is entry 11 of
    // CLASS and 15 of ITEM_CLASS, and FM_CLASS_VIEW_OF has it at 32, the same object that its
    // A_PRIORI_SEMANTIC_RELATIONSHIP part lists at 16 and its ABSTRACT_FUNCTIONAL_MODEL_CLASS part
    // at 22. Adding a member to a base class therefore shifts rows of several classes.
    static const std::vector<Entry> entries = {
        AT(CLASS_BSU, 1, BASIC_SEMANTIC_UNIT, version),
        AT(CLASS_BSU, 2, CLASS_BSU, defined_by),
        AT(CLASS_BSU, 3, BASIC_SEMANTIC_UNIT, definition),
        AT(CLASS_BSU, 4, BASIC_SEMANTIC_UNIT, referenced_by),
        AT(CLASS_BSU, 5, CLASS_BSU, subclasses),
        AT(CLASS_BSU, 7, CLASS_BSU, added_visible_data_types),
        TABLE_AT(CLASS_BSU, 3, BASIC_SEMANTIC_UNIT, 2),
        TABLE_AT(CLASS_BSU, 4, BASIC_SEMANTIC_UNIT, 3),
        AT(ARRAY_TYPE, 2, AGGREGATE_TYPE, value_type),
        AT(ARRAY_TYPE, 3, ARRAY_TYPE, uniqueness),
        AT(ARRAY_TYPE, 4, ARRAY_TYPE, are_optional),
        AT(CLASS_DOCUMENT_RELATIONSHIP, 0, CLASS_BSU_RELATIONSHIP, relating_class),
        AT(CLASS_RELATED_BSU, 0, BASIC_SEMANTIC_UNIT, code),
        AT(CLASS_RELATED_BSU, 3, BASIC_SEMANTIC_UNIT, referenced_by),
        AT(DATA_TYPE_BSU, 1, BASIC_SEMANTIC_UNIT, version),
        AT(DATA_TYPE_BSU, 2, DATA_TYPE_BSU, name_scope),
        AT(DATA_TYPE_BSU, 3, BASIC_SEMANTIC_UNIT, definition),
        AT(DATA_TYPE_BSU, 5, DATA_TYPE_BSU, defining_class),
        AT(DOCUMENT_BSU, 1, BASIC_SEMANTIC_UNIT, version),
        AT(DOCUMENT_BSU, 2, DOCUMENT_BSU, name_scope),
        AT(DOCUMENT_BSU, 4, BASIC_SEMANTIC_UNIT, referenced_by),
        AT(DOCUMENT_BSU, 5, DOCUMENT_BSU, associate_to_class),
        TABLE_AT(DOCUMENT_BSU, 3, BASIC_SEMANTIC_UNIT, 2),
        AT(HTTP_FILE, 0, EXTERNAL_FILE_UNIT, file),
        AT(HTTP_FILE, 1, EXTERNAL_FILE_UNIT, content_encoding),
        AT(HTTP_FILE, 2, HTTP_FILE, mime),
        AT(HTTP_FILE, 4, HTTP_FILE, format_rfc),
        AT(HTTP_FILE, 7, HTTP_FILE, remote_access),
        AT(HTTP_FILE, 8, EXTERNAL_FILE_UNIT, unit_of),
        TABLE_AT(HTTP_FILE, 8, EXTERNAL_FILE_UNIT, 2),
        AT(LIB_MATERIAL_INSTANCE, 0, DIC_CLASS_INSTANCE, class_def),
        AT(LIB_MATERIAL_INSTANCE, 2, DIC_CLASS_INSTANCE, case_of),
        AT(LIB_MATERIAL_INSTANCE, 3, LIB_ITEM_INSTANCE, supplier_identification),
        AT(LIB_MATERIAL_INSTANCE, 7, LIB_ITEM_INSTANCE, is_global_id),
        AT(LIB_MATERIAL_INSTANCE, 8, LIB_ITEM_INSTANCE, source_class_content),
        TABLE_AT(LIB_MATERIAL_INSTANCE, 0, DIC_MATERIAL_INSTANCE, 0),
        TABLE_AT(LIB_MATERIAL_INSTANCE, 0, LIB_ITEM_INSTANCE, 0),
        AT(LIBRARY_IN_STANDARD_FORMAT, 0, DICTIONARY, identified_by),
        AT(LIBRARY_IN_STANDARD_FORMAT, 1, DICTIONARY, is_complete),
        AT(LIBRARY_IN_STANDARD_FORMAT, 13, DICTIONARY, note),
        AT(LIBRARY_IN_STANDARD_FORMAT, 14, DICTIONARY, remark),
        AT(LIBRARY_IN_STANDARD_FORMAT, 15, LIBRARY, linked_interfaces),
        TABLE_AT(LIBRARY_IN_STANDARD_FORMAT, 0, LIBRARY, 0),
        TABLE_AT(LIBRARY_IN_STANDARD_FORMAT, 0, DICTIONARY_IN_STANDARD_FORMAT, 0),
        TABLE_AT(LIBRARY_IN_STANDARD_FORMAT, 14, DICTIONARY_IN_STANDARD_FORMAT, 14),
        AT(PROPERTY_BSU, 1, BASIC_SEMANTIC_UNIT, version),
        AT(PROPERTY_BSU, 2, PROPERTY_BSU, name_scope),
        AT(PROPERTY_BSU, 4, BASIC_SEMANTIC_UNIT, referenced_by),
        AT(PROPERTY_BSU, 5, PROPERTY_BSU, describes_classes),
        AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 0, EXTERNAL_FILE_PROTOCOL, organisation),
        AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 6, EXTERNAL_FILE_PROTOCOL, base_protocol),
        AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 7, SIMPLE_PROGRAM_PROTOCOL, language),
        AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 8, SIMPLE_PROGRAM_PROTOCOL, status),
        AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 11, SIMPLE_PROGRAM_PROTOCOL, compiler_version),
        TABLE_AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 0, STANDARD_PROTOCOL, 0),
        TABLE_AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 6, PROGRAM_PROTOCOL, 6),
        TABLE_AT(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 6, SIMPLE_PROGRAM_PROTOCOL, 6),
        AT(SUPPLIER_ELEMENT, 1, DICTIONARY_ELEMENT, time_stamps),
        AT(SUPPLIER_ELEMENT, 2, DICTIONARY_ELEMENT, revision),
        AT(SUPPLIER_ELEMENT, 3, SUPPLIER_ELEMENT, org),
        AT(SUPPLIER_ELEMENT, 5, SUPPLIER_ELEMENT, associated_items),
        AT(TABLE_BSU, 1, BASIC_SEMANTIC_UNIT, version),
        AT(TABLE_BSU, 2, TABLE_BSU, name_scope),
        AT(TABLE_BSU, 3, BASIC_SEMANTIC_UNIT, definition),
        AT(TABLE_BSU, 4, BASIC_SEMANTIC_UNIT, referenced_by),
        AT(ILLUSTRATION, 1, EXTERNAL_ITEM, content),
        AT(ILLUSTRATION, 2, CLASS_EXTENSION_EXTERNAL_ITEM, code),
        AT(ILLUSTRATION, 3, ILLUSTRATION, kind_of_content),
        AT(ILLUSTRATION, 5, ILLUSTRATION, height),
        AT(ILLUSTRATION, 6, CLASS_EXTENSION_EXTERNAL_ITEM, belongs_to),
        AT(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 1, DICTIONARY_ELEMENT, time_stamps),
        AT(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 3, CLASS_RELATED_DICTIONARY_ELEMENT, names),
        AT(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 6, CLASS_RELATED_DICTIONARY_ELEMENT, remark),
        AT(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 7, DOCUMENT_ELEMENT, authors),
        AT(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 8, DOCUMENT_ELEMENT, publishing_organisation),
        AT(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 9, DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, remote_location),
        AT(DIC_F_VIEW_INSTANCE, 0, DIC_CLASS_INSTANCE, class_def),
        AT(DIC_F_VIEW_INSTANCE, 2, DIC_CLASS_INSTANCE, case_of),
        AT(DIC_F_VIEW_INSTANCE, 3, REPRESENTATION, name),
        AT(DIC_F_VIEW_INSTANCE, 5, REPRESENTATION, context_of_items),
        AT(DIC_F_VIEW_INSTANCE, 6, DIC_F_VIEW_INSTANCE, generated_by),
        AT(DIC_F_VIEW_INSTANCE, 7, DIC_F_VIEW_INSTANCE, view_of),
        AT(PROGRAM_LIBRARY_BSU, 1, BASIC_SEMANTIC_UNIT, version),
        AT(PROGRAM_LIBRARY_BSU, 2, PROGRAM_LIBRARY_BSU, defined_by),
        AT(PROGRAM_LIBRARY_BSU, 5, PROGRAM_LIBRARY_BSU, associated_to_supplier),
        TABLE_AT(PROGRAM_LIBRARY_BSU, 1, BASIC_SEMANTIC_UNIT, 1),
        AT(MESSAGE, 1, EXTERNAL_ITEM, content),
        AT(MESSAGE, 2, CLASS_EXTENSION_EXTERNAL_ITEM, code),
        AT(MESSAGE, 3, CLASS_EXTENSION_EXTERNAL_ITEM, belongs_to),
        AT(LIB_COMPONENT_INSTANCE, 0, DIC_CLASS_INSTANCE, class_def),
        AT(LIB_COMPONENT_INSTANCE, 4, LIB_ITEM_INSTANCE, supplier_designation),
        TABLE_AT(LIB_COMPONENT_INSTANCE, 0, DIC_COMPONENT_INSTANCE, 0),
        TABLE_AT(LIB_COMPONENT_INSTANCE, 0, LIB_ITEM_INSTANCE, 0),
        AT(A6_ILLUSTRATION, 1, EXTERNAL_ITEM, content),
        AT(A6_ILLUSTRATION, 3, ILLUSTRATION, kind_of_content),
        AT(A6_ILLUSTRATION, 5, ILLUSTRATION, height),
        AT(A6_ILLUSTRATION, 6, CLASS_EXTENSION_EXTERNAL_ITEM, belongs_to),
        AT(A9_ILLUSTRATION, 3, ILLUSTRATION, kind_of_content),
        AT(CLASS, 1, DICTIONARY_ELEMENT, time_stamps),
        AT(CLASS, 3, CLASS_AND_PROPERTY_ELEMENTS, names),
        AT(CLASS, 4, CLASS_AND_PROPERTY_ELEMENTS, definition),
        AT(CLASS, 7, CLASS_AND_PROPERTY_ELEMENTS, remark),
        AT(CLASS, 8, CLASS, its_superclass),
        AT(CLASS, 11, CLASS, associated_items),
        AT(ITEM_CLASS, 0, CLASS, identified_by),
        AT(ITEM_CLASS, 14, ITEM_CLASS, coded_name),
        AT(ITEM_CLASS, 15, CLASS, associated_items),
        AT(DOCUMENT_CONTENT, 2, EXTERNAL_ITEM, content),
        AT(DOCUMENT_CONTENT, 3, DICTIONARY_EXTERNAL_ITEM, revision),
        AT(HTTP_PROTOCOL, 0, EXTERNAL_FILE_PROTOCOL, organisation),
        AT(HTTP_PROTOCOL, 6, EXTERNAL_FILE_PROTOCOL, base_protocol),
        AT(HTTP_PROTOCOL, 7, HTTP_PROTOCOL, http_rfc),
        TABLE_AT(HTTP_PROTOCOL, 0, DATA_PROTOCOL, 0),
        TABLE_AT(HTTP_PROTOCOL, 0, STANDARD_PROTOCOL, 0),
        AT(EXPLICIT_MODEL_CLASS_EXTENSION, 10, EXPLICIT_MODEL_CLASS_EXTENSION, table_like),
        AT(EXPLICIT_ITEM_CLASS_EXTENSION, 0, CLASS_EXTENSION, dictionary_definition),
        AT(EXPLICIT_ITEM_CLASS_EXTENSION, 10, EXPLICIT_MODEL_CLASS_EXTENSION, table_like),
        AT(FM_CLASS_VIEW_OF, 0, CLASS, identified_by),
        AT(FM_CLASS_VIEW_OF, 1, DICTIONARY_ELEMENT, time_stamps),
        AT(FM_CLASS_VIEW_OF, 3, CLASS_AND_PROPERTY_ELEMENTS, names),
        AT(FM_CLASS_VIEW_OF, 8, CLASS, its_superclass),
        AT(FM_CLASS_VIEW_OF, 11, A_PRIORI_SEMANTIC_RELATIONSHIP, referenced_classes),
        AT(FM_CLASS_VIEW_OF, 16, ABSTRACT_FUNCTIONAL_MODEL_CLASS, created_view),
        AT(FM_CLASS_VIEW_OF, 26, ABSTRACT_FUNCTIONAL_MODEL_CLASS, imported_documents_from_models),
        AT(FM_CLASS_VIEW_OF, 27, FM_CLASS_VIEW_OF, view_of),
        AT(FM_CLASS_VIEW_OF, 31, FM_CLASS_VIEW_OF, imported_documents_from_item),
        AT(FM_CLASS_VIEW_OF, 32, CLASS, associated_items),
        TABLE_AT(FM_CLASS_VIEW_OF, 0, CLASS, 0),
        TABLE_AT(FM_CLASS_VIEW_OF, 0, A_PRIORI_SEMANTIC_RELATIONSHIP, 0),
        TABLE_AT(FM_CLASS_VIEW_OF, 0, ABSTRACT_FUNCTIONAL_MODEL_CLASS, 0),
        TABLE_AT(FM_CLASS_VIEW_OF, 32, A_PRIORI_SEMANTIC_RELATIONSHIP, 16),
        TABLE_AT(FM_CLASS_VIEW_OF, 32, ABSTRACT_FUNCTIONAL_MODEL_CLASS, 22),
        AT(COMPONENT_CLASS_CASE_OF, 0, CLASS, identified_by),
        AT(COMPONENT_CLASS_CASE_OF, 11, ITEM_CLASS, simplified_drawing),
        AT(COMPONENT_CLASS_CASE_OF, 14, ITEM_CLASS, coded_name),
        AT(COMPONENT_CLASS_CASE_OF, 15, A_PRIORI_SEMANTIC_RELATIONSHIP, referenced_classes),
        AT(COMPONENT_CLASS_CASE_OF, 20, ITEM_CLASS_CASE_OF, is_case_of),
        AT(COMPONENT_CLASS_CASE_OF, 24, ITEM_CLASS_CASE_OF, imported_documents),
        AT(COMPONENT_CLASS_CASE_OF, 25, CLASS, associated_items),
        TABLE_AT(COMPONENT_CLASS_CASE_OF, 11, ITEM_CLASS_CASE_OF, 11),
        TABLE_AT(COMPONENT_CLASS_CASE_OF, 11, COMPONENT_CLASS, 11),
        TABLE_AT(COMPONENT_CLASS_CASE_OF, 25, COMPONENT_CLASS, 15),
        AT(FUNCTIONAL_MODEL_CLASS, 11, A_PRIORI_SEMANTIC_RELATIONSHIP, referenced_classes),
        AT(FUNCTIONAL_MODEL_CLASS, 15, A_PRIORI_SEMANTIC_RELATIONSHIP, referenced_documents),
        AT(FUNCTIONAL_MODEL_CLASS, 16, ABSTRACT_FUNCTIONAL_MODEL_CLASS, created_view),
        AT(FUNCTIONAL_MODEL_CLASS, 27, CLASS, associated_items),
        AT(INT_CURRENCY_TYPE, 0, SIMPLE_TYPE, value_format),
        AT(INT_CURRENCY_TYPE, 1, INT_CURRENCY_TYPE, currency),
        AT(INT_MEASURE_TYPE, 1, INT_MEASURE_TYPE, unit),
        AT(HTTP_CLASS_DIRECTORY, 1, HTTP_CLASS_DIRECTORY, class_),
        AT(SI_UNIT, 0, NAMED_UNIT, dimensions),
        AT(SI_UNIT, 1, SI_UNIT, prefix),
    };
    return entries;
}

// Two attribute objects of one name in one object: the object of FirstPart, which entry `position` is (-1:
// no entry of the object's own table is), and the object of SecondPart, which stays in that part.
struct Apart {
    const char* entity;
    // Belongs to the first object only; the second has no position because the object's own table
    // does not list it. Check for a negative value before passing this to GetMember.
    int position;
    const char* member;
    const char* firstPart;
    const char* secondPart;
    QelEntity* (*create)();
    // Both functions take the whole entity, not a part of it, so their results are addresses
    // inside one object and can be compared directly.
    QelAttribute* (*first)(QelEntity*);
    QelAttribute* (*second)(QelEntity*);
};

// The member name is given once and looked up in two parts, so a row compiles only if both parts
// can supply a member of that name.
#define APART(Entity, position, member, FirstPart, SecondPart)                                           \
    Apart {                                                                                              \
        #Entity, position, #member, #FirstPart, #SecondPart, &qel_test::New<plib::Entity>,              \
            QEL_TEST_MEMBER_OF(Entity, FirstPart, member), QEL_TEST_MEMBER_OF(Entity, SecondPart, member) \
    }

// Like Entries, a static list whose rows are referred to by address from Probes.
// DOCUMENT_ELEMENT_WITH_HTTP_ACCESS needs three rows because a row compares just two objects: with
// three identified_by links, all three pairs must differ. The pair without DOCUMENT_ELEMENT has
// position -1, since entry 0 is the DOCUMENT_ELEMENT link and neither of the other two.
const std::vector<Apart>& Aparts() {
    static const std::vector<Apart> aparts = {
        APART(CLASS_BSU, 0, code, CLASS_BSU, BASIC_SEMANTIC_UNIT),
        APART(ARRAY_TYPE, 0, bound_1, ARRAY_TYPE, AGGREGATE_TYPE),
        APART(ARRAY_TYPE, 1, bound_2, ARRAY_TYPE, AGGREGATE_TYPE),
        APART(BAG_VALUE, 0, values, BAG_VALUE, AGGREGATE_VALUE),
        APART(CLASS_DOCUMENT_RELATIONSHIP, 1, related_tokens, CLASS_DOCUMENT_RELATIONSHIP, CLASS_BSU_RELATIONSHIP),
        APART(DATA_TYPE_BSU, 0, code, DATA_TYPE_BSU, BASIC_SEMANTIC_UNIT),
        APART(DOCUMENT_BSU, 0, code, DOCUMENT_BSU, BASIC_SEMANTIC_UNIT),
        APART(LIST_VALUE, 0, values, LIST_VALUE, AGGREGATE_VALUE),
        APART(PROPERTY_BSU, 0, code, PROPERTY_BSU, BASIC_SEMANTIC_UNIT),
        APART(REAL_LEVEL_SPEC_VALUE, 0, values, REAL_LEVEL_SPEC_VALUE, LEVEL_SPEC_VALUE),
        APART(INT_LEVEL_SPEC_VALUE, 0, values, INT_LEVEL_SPEC_VALUE, LEVEL_SPEC_VALUE),
        APART(SET_VALUE, 0, values, SET_VALUE, AGGREGATE_VALUE),
        APART(SUPPLIER_ELEMENT, 0, identified_by, SUPPLIER_ELEMENT, DICTIONARY_ELEMENT),
        APART(TABLE_BSU, 0, code, TABLE_BSU, BASIC_SEMANTIC_UNIT),
        APART(PROGRAM_LIBRARY_BSU, 0, code, PROGRAM_LIBRARY_BSU, BASIC_SEMANTIC_UNIT),
        APART(ILLUSTRATION, 0, used_protocol, DIALOGUE_RESOURCE, EXTERNAL_ITEM),
        APART(MESSAGE, 0, used_protocol, DIALOGUE_RESOURCE, EXTERNAL_ITEM),
        APART(A6_ILLUSTRATION, 0, used_protocol, DIALOGUE_RESOURCE, EXTERNAL_ITEM),
        APART(A9_ILLUSTRATION, 0, used_protocol, DIALOGUE_RESOURCE, EXTERNAL_ITEM),
        // Three identified_by links in one object.
        APART(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 0, identified_by, DOCUMENT_ELEMENT, DICTIONARY_ELEMENT),
        APART(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, 0, identified_by, DOCUMENT_ELEMENT, CLASS_RELATED_DICTIONARY_ELEMENT),
        APART(DOCUMENT_ELEMENT_WITH_HTTP_ACCESS, -1, identified_by, CLASS_RELATED_DICTIONARY_ELEMENT, DICTIONARY_ELEMENT),
        APART(CLASS, 0, identified_by, CLASS, DICTIONARY_ELEMENT),
        APART(FM_CLASS_VIEW_OF, 0, identified_by, CLASS, DICTIONARY_ELEMENT),
        APART(COMPONENT_CLASS_CASE_OF, 0, identified_by, CLASS, DICTIONARY_ELEMENT),
        APART(DOCUMENT_CONTENT, 0, dictionary_definition, DOCUMENT_CONTENT, CONTENT_ITEM),
        APART(DOCUMENT_CONTENT, 0, dictionary_definition, DOCUMENT_CONTENT, CLASS_BSU_RELATED_CONTENT),
        APART(DOCUMENT_CONTENT, 1, used_protocol, DOCUMENT_CONTENT, EXTERNAL_ITEM),
        APART(EXPLICIT_MODEL_CLASS_EXTENSION, 0, dictionary_definition, CLASS_EXTENSION, CONTENT_ITEM),
        APART(EXPLICIT_ITEM_CLASS_EXTENSION, 0, dictionary_definition, CLASS_EXTENSION, CONTENT_ITEM),
    };
    return aparts;
}

#undef APART
#undef TABLE_AT
#undef AT
#undef QEL_TEST_MEMBER_OF

// Gives, for example, "CLASS_BSU 1 is BASIC_SEMANTIC_UNIT::version". The loops run many rows
// through the same assertions, so this trace text is what tells a failing row from the others.
std::string Label(const Entry& row) {
    return std::string(row.entity) + " " + std::to_string(row.position) + " is " + row.expected;
}

// Gives, for example, "CLASS_BSU code: CLASS_BSU and BASIC_SEMANTIC_UNIT". Both parts are needed
// to tell apart rows that share entity and member.
std::string Label(const Apart& row) {
    return std::string(row.entity) + " " + row.member + ": " + row.firstPart + " and " + row.secondPart;
}

TEST(Identity, EntriesAreTheObjectsOfTheNamedParts) {
    for (const Entry& row : Entries()) {
        SCOPED_TRACE(Label(row));
        EntityPtr entity(row.create());
        // For an AT row this address comes from the class layout and does not involve a member
        // table, so it is an independent reference for GetMember. For a TABLE_AT row it comes from
        // the part's own table, and the check is that the two tables agree on the object.
        QelAttribute* expected = row.target(entity.get());
        // Without this, a null from the part's table and a null from the entity's table would
        // compare equal and the row would pass. A failed ASSERT leaves the test function, so the
        // rows after it are not run.
        ASSERT_NE(nullptr, expected);
        // Compares addresses, not contents: unset attributes print alike, so equal text would not
        // show which object the entry is.
        EXPECT_EQ(expected, entity->GetMember(row.position));
    }
}

// Setting one leaves the other as it was, and the reverse.
TEST(Identity, RedeclaredObjectsAreDistinctAndIndependent) {
    for (const Apart& row : Aparts()) {
        SCOPED_TRACE(Label(row));
        EntityPtr entity(row.create());
        QelAttribute* first = row.first(entity.get());
        QelAttribute* second = row.second(entity.get());
        // Has to hold before the writes below, which would mean nothing if both pointers led to
        // one object.
        ASSERT_NE(first, second);
        // A row with -1 has no entry to compare with, but its two objects still go through the
        // independence checks that follow.
        if (row.position >= 0) {
            EXPECT_EQ(first, entity->GetMember(row.position));
        }
        // The second object is written while the first is still unset, so a write that reached
        // both would show as something other than "$" in the first.
        SetValue(second, 7);
        EXPECT_EQ("$", first->ToString());
        // Taken before the first object is written, as the reference for the reverse direction.
        const std::string secondForm = second->ToString();
        // A different number from the 7 above, so that the two objects end up with different text.
        SetValue(first, 8);
        EXPECT_EQ(secondForm, second->ToString());
        // Guards the check above it: if both numbers gave the same text, an overwritten second
        // object would look unchanged.
        EXPECT_NE(first->ToString(), second->ToString());
    }
}

TEST(Identity, KindsAtPositions) {
    struct Kind {
        const char* entity;
        int position;
        QelEntity* (*create)();
        // A pointer, because std::type_info cannot be copied. The object typeid refers to lives
        // until the program ends, so keeping its address is fine.
        const std::type_info* type;
    };
// The type must be the exact class of the object at that position, not a base of it. SI_UNIT's
// prefix, for instance, is listed as plib::SI_PREFIX, and QEL_BASE::QelEnumeration would not
// match.
#define KIND(Entity, position, Type) Kind{#Entity, position, &qel_test::New<plib::Entity>, &typeid(Type)}
    const std::vector<Kind> kinds = {
        KIND(COORDINATED_UNIVERSAL_TIME_OFFSET, 0, QEL_BASE::QelInteger),
        KIND(COORDINATED_UNIVERSAL_TIME_OFFSET, 1, QEL_BASE::QelInteger),
        KIND(COORDINATED_UNIVERSAL_TIME_OFFSET, 2, plib::AHEAD_OR_BEHIND),
        KIND(DICTIONARY, 1, QEL_BASE::QelBoolean),
        KIND(DICTIONARY, 13, plib::TRANSLATABLE_TEXT),
        KIND(DICTIONARY, 14, plib::TRANSLATABLE_TEXT),
        KIND(ITEM_NAMES, 0, plib::TRANSLATABLE_LABEL),
        KIND(ITEM_NAMES, 1, QEL_BASE::QelAggregation),
        KIND(ITEM_NAMES, 2, plib::TRANSLATABLE_LABEL),
        KIND(MEASURE_WITH_UNIT, 0, plib::MEASURE_VALUE),
        KIND(MEASURE_WITH_UNIT, 1, plib::UNIT),
        KIND(PROPERTY_VALUE_RECOMMENDED_PRESENTATION, 1, plib::UNIT),
        KIND(SI_UNIT, 0, QEL_BASE::QelLink),
        KIND(SI_UNIT, 1, plib::SI_PREFIX),
        KIND(SI_UNIT, 2, plib::SI_UNIT_NAME),
        KIND(LOCAL_TIME, 2, QEL_BASE::QelReal),
        KIND(HTTP_CLASS_DIRECTORY, 1, QEL_BASE::QelLink),
        KIND(ILLUSTRATION, 3, plib::ILLUSTRATION_TYPE),
        KIND(A6_ILLUSTRATION, 3, plib::ILLUSTRATION_TYPE),
        KIND(STANDARD_SIMPLE_PROGRAM_PROTOCOL, 8, plib::PROGRAM_STATUS),
        KIND(NON_STANDARD_SIMPLE_PROGRAM_PROTOCOL, 8, plib::PROGRAM_STATUS),
        KIND(LIB_COMPONENT_INSTANCE, 4, plib::TRANSLATABLE_LABEL),
        KIND(LIB_MATERIAL_INSTANCE, 7, QEL_BASE::QelBoolean),
        KIND(CLASS, 4, plib::TRANSLATABLE_TEXT),
        KIND(HTTP_FILE, 4, QEL_BASE::QelInteger),
        KIND(EXPLICIT_ITEM_CLASS_EXTENSION, 10, QEL_BASE::QelBoolean),
        KIND(PROPERTY_VALUE, 0, plib::PRIMITIVE_VALUE),
        KIND(DIC_VALUE, 0, plib::VALUE_TYPE),
        KIND(ID_ATTRIBUTE, 1, plib::ID_ATTRIBUTE_SELECT),
    };
#undef KIND
    for (const Kind& row : kinds) {
        SCOPED_TRACE(std::string(row.entity) + " " + std::to_string(row.position));
        EntityPtr entity(row.create());
        QelAttribute* attribute = entity->GetMember(row.position);
        // Must come before the typeid below, which throws std::bad_typeid when applied to a
        // dereferenced null pointer of a polymorphic type.
        ASSERT_NE(nullptr, attribute);
        // Applied to a dereferenced pointer, typeid yields the type of the actual object, not
        // QelAttribute. The type_info objects are compared with ==, since the language does not
        // promise one address per type.
        EXPECT_TRUE(typeid(*attribute) == *row.type) << typeid(*attribute).name();
    }
    EntityPtr dictionary(qel_test::New<plib::DICTIONARY>());
    // Entries 13 and 14 have the same type, so their KIND rows would pass even if both positions
    // led to one object; only the addresses separate note from remark.
    EXPECT_NE(dictionary->GetMember(13), dictionary->GetMember(14));
}

// The objects a row names, each with the position whose entry it is (-1: none), in a new object.
struct Probe {
    std::string label;
    // Kept beside create because filling, copying and assigning look the class up by name.
    std::string entity;
    QelEntity* (*create)();
    // A std::function, not a function pointer, because the lambdas from Probes capture their row.
    // Each call works the addresses out afresh for the entity passed in, in the same order, so
    // results for two entities can be compared index by index.
    std::function<std::vector<std::pair<QelAttribute*, int>>(QelEntity*)> objects;
};

// Brings both row types into one form, so the copy and assignment tests need a single loop. An
// Entry gives one object, an Apart two.
std::vector<Probe> Probes() {
    std::vector<Probe> probes;
    for (const Entry& row : Entries()) {
        // Capturing row by reference outlives the loop because it refers to the element in the
        // static vector behind Entries, not to a loop copy. Changing the loop to take rows by
        // value would leave the lambda with a dangling reference.
        probes.push_back({Label(row), row.entity, row.create, [&row](QelEntity* e) {
                              return std::vector<std::pair<QelAttribute*, int>>{{row.target(e), row.position}};
                          }});
    }
    for (const Apart& row : Aparts()) {
        probes.push_back({Label(row), row.entity, row.create, [&row](QelEntity* e) {
                              // The first object carries the row's position, which may itself be
                              // -1. The second gets -1 so that its value is compared but no table
                              // entry is expected for it.
                              return std::vector<std::pair<QelAttribute*, int>>{{row.first(e), row.position},
                                                                                {row.second(e), -1}};
                          }});
    }
    return probes;
}

// A new object of the probe's class with a value in every object, and the string forms of the probe's objects.
EntityPtr FilledSource(const Probe& probe, std::vector<std::string>* forms) {
    EntityPtr source(probe.create());
    // Filling comes before the forms are read; they are the reference values for the copy or the
    // target later on.
    FillValues(source.get(), probe.entity);
    // Appends in the order of probe.objects without clearing first, so forms must arrive empty for
    // its indexes to match the objects.
    for (const auto& object : probe.objects(source.get())) forms->push_back(object.first->ToString());
    return source;
}

// The probe's objects in holder are the entries of its table at their positions and hold the source's forms.
void ExpectHeld(const Probe& probe, QelEntity* holder, const std::vector<std::string>& forms) {
    const auto objects = probe.objects(holder);
    // Walks objects and forms by one index, so forms must come from FilledSource with the same
    // probe.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].second >= 0) {
            // Needed as well as the text comparison: a table that led to some other object with an
            // equal value would pass on text alone.
            EXPECT_EQ(objects[i].first, holder->GetMember(objects[i].second));
        }
        // Also runs for objects at -1. This is where a redeclared attribute's hidden counterpart
        // is checked, which a walk over the table positions would miss.
        EXPECT_EQ(forms[i], objects[i].first->ToString());
    }
}

// A copy answers every row with its own objects, holding the source's values after the source is gone;
// the rows cover the diamonds (LIBRARY_IN_STANDARD_FORMAT, COMPONENT_CLASS_CASE_OF), whose shared virtual
// parts only the most derived class's copy constructor copies.
TEST(Identity, RowsHoldInACopy) {
    for (const Probe& probe : Probes()) {
        SCOPED_TRACE(probe.label);
        // Declared inside the loop because FilledSource appends; a vector shared between probes
        // would still hold the previous probe's text at index 0.
        std::vector<std::string> forms;
        EntityPtr source = FilledSource(probe, &forms);

        const EntityClass* ops = FindEntityClass(probe.entity);
        ASSERT_NE(nullptr, ops);
        // The copy is created while the source is still alive, so the two cannot share an address
        // and the inequality check below is meaningful.
        EntityPtr copy(ops->copy(source.get()));
        // Collected before the source goes, because probe.objects has to look into a living
        // entity. Afterwards these pointers are only compared, not followed.
        const auto sourceObjects = probe.objects(source.get());
        // Destroying the source first means the values read below have to be held by the copy
        // itself.
        source.reset();

        const auto objects = probe.objects(copy.get());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_NE(sourceObjects[i].first, objects[i].first);
            // Proves that the source really had a value in this object. If it had been left unset,
            // a copy constructor that skipped the attribute would still give matching text.
            EXPECT_NE("$", forms[i]);
        }
        ExpectHeld(probe, copy.get(), forms);
    }
}

// Assignment copies the values into the objects the target's table already refers to.
TEST(Identity, RowsHoldAfterAssignment) {
    for (const Probe& probe : Probes()) {
        SCOPED_TRACE(probe.label);
        std::vector<std::string> forms;
        EntityPtr source = FilledSource(probe, &forms);

        EntityPtr target(probe.create());
        // Addresses in the target before the assignment, when its attributes are still unset.
        const auto before = probe.objects(target.get());
        // The target comes first, the source second.
        FindEntityClass(probe.entity)->assign(target.get(), source.get());
        source.reset();

        const auto objects = probe.objects(target.get());
        // For AT rows the address follows from the layout and cannot change. TABLE_AT rows go
        // through a part's GetMember, so they would show an assignment that replaced the table's
        // entries with the source's. ExpectHeld then checks the entity's own table in the same
        // way.
        for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(before[i].first, objects[i].first);
        ExpectHeld(probe, target.get(), forms);
    }
}

// The same through the public copy operations, spelt out for a diamond: every part's own objects, the
// shared CLASS part's hidden identified_by included, come over.
TEST(Identity, DiamondCopyKeepsEveryPartsValues) {
    // The links get the numbers 1, 2 and 3, so a value that ends up in the wrong part shows in the
    // text. Links 1 and 2 go into the two identified_by objects, which share a name but belong to
    // different parts.
    EntityPtr source(qel_test::New<plib::COMPONENT_CLASS_CASE_OF>());
    // Borrowed from source, which stays the owner; s must not be used after source is reset.
    auto* s = dynamic_cast<plib::COMPONENT_CLASS_CASE_OF*>(source.get());
    (s->*QEL_MEMBER(plib::DICTIONARY_ELEMENT, identified_by)).SetQelLink(1);
    (s->*QEL_MEMBER(plib::CLASS, identified_by)).SetQelLink(2);
    (s->*QEL_MEMBER(plib::ITEM_CLASS, coded_name)).SetQelString("coded");
    (s->*QEL_MEMBER(plib::ITEM_CLASS_CASE_OF, is_case_of)).AddValue(new QEL_BASE::QelLink(3));

    // Calls the copy constructor directly with the concrete type, where RowsHoldInACopy goes
    // through the copy function of the class's EntityClass entry.
    EntityPtr copy(new plib::COMPONENT_CLASS_CASE_OF(*s));
    source.reset();
    auto* c = dynamic_cast<plib::COMPONENT_CLASS_CASE_OF*>(copy.get());
    // Read through the pointer to member because no position leads here: entry 0 is the
    // identified_by of CLASS.
    EXPECT_EQ("#1", (c->*QEL_MEMBER(plib::DICTIONARY_ELEMENT, identified_by)).ToString());
    // "#2" and not "#1" shows that entry 0 of the copy is the CLASS link and that the two links
    // were not mixed up.
    EXPECT_EQ("#2", c->GetMember(0)->ToString());
    EXPECT_EQ("'coded'", c->GetMember(14)->ToString());
    // The element was allocated separately and added to the source's aggregate. Reading it after
    // the source is gone shows that the copy does not depend on the source for it.
    EXPECT_EQ("(#3)", c->GetMember(20)->ToString());
    // The text above could also come from another object with the same value; the address settles
    // that entry 0 is the copy's own CLASS member.
    EXPECT_EQ(&(c->*QEL_MEMBER(plib::CLASS, identified_by)), c->GetMember(0));
    EXPECT_EQ(&(c->*QEL_MEMBER(plib::ITEM_CLASS_CASE_OF, is_case_of)), c->GetMember(20));
    // The qualified names switch off virtual dispatch, so these two lines ask the tables of both
    // arms of the diamond. Each must give the object that the full table has at 11, the
    // simplified_drawing of the single shared ITEM_CLASS part; with a separate ITEM_CLASS in each
    // arm they could not both match.
    EXPECT_EQ(c->GetMember(11), c->plib::COMPONENT_CLASS::GetMember(11));
    EXPECT_EQ(c->GetMember(11), c->plib::ITEM_CLASS_CASE_OF::GetMember(11));

    // The assignment takes its values from the copy, not from the original source, so a value lost
    // in the first step would be missing here too.
    EntityPtr target(qel_test::New<plib::COMPONENT_CLASS_CASE_OF>());
    auto* t = dynamic_cast<plib::COMPONENT_CLASS_CASE_OF*>(target.get());
    *t = *c;
    // As with source above, the copy is destroyed before the target is read, so the text below has
    // to come from the target's own storage.
    copy.reset();
    // The link without a table position is checked again because assignment is a separate
    // operation from copy construction and could miss it on its own.
    EXPECT_EQ("#1", (t->*QEL_MEMBER(plib::DICTIONARY_ELEMENT, identified_by)).ToString());
    EXPECT_EQ("#2", t->GetMember(0)->ToString());
    EXPECT_EQ("(#3)", t->GetMember(20)->ToString());
    // After the assignment entry 20 must still be the target's own is_case_of, not the copy's,
    // which no longer exists.
    EXPECT_EQ(&(t->*QEL_MEMBER(plib::ITEM_CLASS_CASE_OF, is_case_of)), t->GetMember(20));
}

}  // namespace
}  // namespace schema_test
