// Member tables and supertype orders of the real schema: which class's object every entry refers to (the most
// derived declarer), the order in which parts are built, and the totals over the schema.

#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qelgen_test {
namespace {

// Holds the derived member tables against the rows of kEntries: a row names a class, a range of
// positions and the class whose attribute stands there, and MemberDeclarer runs once per row. Two
// further tests walk every class, one matching its own attributes with its table and one adding up
// totals, while kSupertypeOrders fixes the order of the ancestors. The tests read the derivation
// returned by PlibDerived and keep no state of their own, so they need no order among themselves.
// Tables and totals have to agree: position 32 of FM_CLASS_VIEW_OF is the end of the longest
// table, with 33 entries.
struct Entries {
    const char* entity;
    // Counted from zero, like the index into info.members. A row with equal bounds covers one
    // entry.
    int from;  // positions from..to, both included
    // Has to stay below the length of the table. The rows state no length, and positions between
    // them go unchecked here: DEPENDENT_P_DET has rows for 0 and 14 alone.
    int to;
    // The class that declares or last redeclares the attribute, not the one it was inherited
    // through: entry 0 of MESSAGE belongs to DIALOGUE_RESOURCE.
    const char* declarer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Entries; without it a failing row would be shown as raw bytes. A row prints as "CLASS_BSU 5..7".
void PrintTo(const Entries& e, std::ostream* os) { *os << e.entity << " " << e.from << ".." << e.to; }

// Its inverses definition and referenced_by stand at 2 and 3 in its own table. CLASS_BSU
// redeclares entry 0 and adds one explicit attribute at 2, so the two move to 3 and 4, and the
// three inverses of CLASS_BSU follow at 5..7. SUPPLIER_BSU adds no explicit attribute, so they
// stay where they were and its row reads 1..3.
const char* const kBsu = "BASIC_SEMANTIC_UNIT";
// Holds entries 1 and 2 in each row that names it. Entry 0, identified_by, goes to the class that
// redeclared it last: CLASS for COMPONENT_CLASS, PROPERTY_DET for CONDITION_DET.
const char* const kDe = "DICTIONARY_ELEMENT";
// Its range is 3..7 in each row that names it, right behind the entries of DICTIONARY_ELEMENT;
// PROPERTY_DET and CLASS append theirs from 8 on.
const char* const kCape = "CLASS_AND_PROPERTY_ELEMENTS";
// Redeclares entry 0 itself, and DOCUMENT_ELEMENT redeclares it again. The lower of the two wins,
// so only 3..6 is left to this class there.
const char* const kCrde = "CLASS_RELATED_DICTIONARY_ELEMENT";
// Where nothing goes ahead of it, its entries stand at 0 and 1, as in
// PROPERTY_VALUE_EXTERNAL_ITEM. In DICTIONARY_EXTERNAL_ITEM the entry of CONTENT_ITEM comes first
// and they move to 1 and 2; DOCUMENT_CONTENT then redeclares the first of them, which leaves entry
// 2.
const char* const kEi = "EXTERNAL_ITEM";
// Has an explicit entry at 2 and the inverse belongs_to at 3. A class below it pushes the inverse
// back by the number of explicit attributes it adds: ILLUSTRATION adds three, so it stands at 6;
// PROGRAM_REFERENCE adds four, so 7; MESSAGE adds none, so 3.
const char* const kCeei = "CLASS_EXTENSION_EXTERNAL_ITEM";
// Fills 0..6 once, even where two paths lead to it, as through NON_STANDARD_PROTOCOL and
// PROGRAM_PROTOCOL for NON_STANDARD_SIMPLE_PROGRAM_PROTOCOL. The next entries start at 7.
const char* const kEfp = "EXTERNAL_FILE_PROTOCOL";
// A shared part of LIB_MATERIAL_INSTANCE and its siblings. Its three entries appear once, at 0..2;
// a second copy would make LIB_ITEM_INSTANCE start at 6 instead of 3.
const char* const kDci = "DIC_CLASS_INSTANCE";
// Adds five entries behind the explicit ones of the parts before it: 11..15 in its own table, but
// 15..19 in ITEM_CLASS_CASE_OF, where ITEM_CLASS has taken 11..14. A position is therefore valid
// only for the class whose table it was read from.
const char* const kApsr = "A_PRIORI_SEMANTIC_RELATIONSHIP";
// Adds eleven entries: 11..21 in its own table, 16..26 in FUNCTIONAL_MODEL_CLASS and
// FM_CLASS_VIEW_OF, where the five of A_PRIORI_SEMANTIC_RELATIONSHIP go first. The inverse of
// CLASS follows at 22 and 27, and at 32 in FM_CLASS_VIEW_OF, which puts five explicit attributes
// of its own before it.
const char* const kAfmc = "ABSTRACT_FUNCTIONAL_MODEL_CLASS";

// The ranges follow three rules. Parts contribute in ancestor order, a shared part once. A
// redeclared attribute keeps its inherited position and changes only its declarer: ARRAY_TYPE
// takes over 0 and 1, leaves 2 to AGGREGATE_TYPE and appends 3 and 4. Explicit entries precede all
// inverse ones: the inverse of CLASS stands at 11 in its own table and at 14 in
// FUNCTIONAL_VIEW_CLASS. An attribute added to a class thus shifts ranges in the classes below it,
// and their rows have to move with it.
const Entries kEntries[] = {
    // redeclared bounds and values: own objects at the inherited places
    {"ARRAY_TYPE", 0, 1, "ARRAY_TYPE"},
    {"ARRAY_TYPE", 2, 2, "AGGREGATE_TYPE"},
    {"ARRAY_TYPE", 3, 4, "ARRAY_TYPE"},
    {"BAG_TYPE", 0, 2, "AGGREGATE_TYPE"},
    {"BAG_VALUE", 0, 0, "BAG_VALUE"},
    {"LIST_VALUE", 0, 0, "LIST_VALUE"},
    {"SET_VALUE", 0, 0, "SET_VALUE"},
    {"SET_WITH_SUBSET_CONSTRAINT_VALUE", 0, 2, "SET_WITH_SUBSET_CONSTRAINT_VALUE"},
    {"REAL_LEVEL_SPEC_VALUE", 0, 0, "REAL_LEVEL_SPEC_VALUE"},
    {"INT_LEVEL_SPEC_VALUE", 0, 0, "INT_LEVEL_SPEC_VALUE"},
    // code redeclared below BASIC_SEMANTIC_UNIT
    {"CLASS_BSU", 0, 0, "CLASS_BSU"},
    {"CLASS_BSU", 1, 1, kBsu},
    {"CLASS_BSU", 2, 2, "CLASS_BSU"},
    {"CLASS_BSU", 3, 4, kBsu},
    {"CLASS_BSU", 5, 7, "CLASS_BSU"},
    {"CLASS_RELATED_BSU", 0, 3, kBsu},
    {"DATA_TYPE_BSU", 0, 0, "DATA_TYPE_BSU"},
    {"DATA_TYPE_BSU", 1, 1, kBsu},
    {"DATA_TYPE_BSU", 2, 2, "DATA_TYPE_BSU"},
    {"DATA_TYPE_BSU", 3, 4, kBsu},
    {"DATA_TYPE_BSU", 5, 5, "DATA_TYPE_BSU"},
    {"DOCUMENT_BSU", 0, 0, "DOCUMENT_BSU"},
    {"DOCUMENT_BSU", 1, 1, kBsu},
    {"DOCUMENT_BSU", 2, 2, "DOCUMENT_BSU"},
    {"DOCUMENT_BSU", 3, 4, kBsu},
    {"DOCUMENT_BSU", 5, 5, "DOCUMENT_BSU"},
    {"PROPERTY_BSU", 0, 0, "PROPERTY_BSU"},
    {"PROPERTY_BSU", 1, 1, kBsu},
    {"PROPERTY_BSU", 2, 2, "PROPERTY_BSU"},
    {"PROPERTY_BSU", 3, 4, kBsu},
    {"PROPERTY_BSU", 5, 5, "PROPERTY_BSU"},
    {"SUPPLIER_BSU", 0, 0, "SUPPLIER_BSU"},
    {"SUPPLIER_BSU", 1, 3, kBsu},
    {"TABLE_BSU", 0, 0, "TABLE_BSU"},
    {"TABLE_BSU", 1, 1, kBsu},
    {"TABLE_BSU", 2, 2, "TABLE_BSU"},
    {"TABLE_BSU", 3, 4, kBsu},
    {"PROGRAM_LIBRARY_BSU", 0, 0, "PROGRAM_LIBRARY_BSU"},
    {"PROGRAM_LIBRARY_BSU", 1, 1, kBsu},
    {"PROGRAM_LIBRARY_BSU", 2, 2, "PROGRAM_LIBRARY_BSU"},
    {"PROGRAM_LIBRARY_BSU", 3, 4, kBsu},
    {"PROGRAM_LIBRARY_BSU", 5, 5, "PROGRAM_LIBRARY_BSU"},
    // related_tokens redeclared
    {"CLASS_DOCUMENT_RELATIONSHIP", 0, 0, "CLASS_BSU_RELATIONSHIP"},
    {"CLASS_DOCUMENT_RELATIONSHIP", 1, 1, "CLASS_DOCUMENT_RELATIONSHIP"},
    {"SUPPLIER_PROGRAM_LIBRARY_RELATIONSHIP", 0, 0, "SUPPLIER_BSU_RELATIONSHIP"},
    {"SUPPLIER_PROGRAM_LIBRARY_RELATIONSHIP", 1, 1, "SUPPLIER_PROGRAM_LIBRARY_RELATIONSHIP"},
    // identified_by redeclared along the dictionary element lines
    {"SUPPLIER_ELEMENT", 0, 0, "SUPPLIER_ELEMENT"},
    {"SUPPLIER_ELEMENT", 1, 2, kDe},
    {"SUPPLIER_ELEMENT", 3, 5, "SUPPLIER_ELEMENT"},
    {"SUPPLIER_RELATED_DICTIONARY_ELEMENT", 0, 0, "SUPPLIER_RELATED_DICTIONARY_ELEMENT"},
    {"SUPPLIER_RELATED_DICTIONARY_ELEMENT", 1, 2, kDe},
    {"SUPPLIER_RELATED_DICTIONARY_ELEMENT", 3, 6, "SUPPLIER_RELATED_DICTIONARY_ELEMENT"},
    {"CLASS_RELATED_DICTIONARY_ELEMENT", 0, 0, kCrde},
    {"CLASS_RELATED_DICTIONARY_ELEMENT", 1, 2, kDe},
    {"CLASS_RELATED_DICTIONARY_ELEMENT", 3, 6, kCrde},
    {"DATA_TYPE_ELEMENT", 0, 0, "DATA_TYPE_ELEMENT"},
    {"DATA_TYPE_ELEMENT", 1, 2, kDe},
    {"DATA_TYPE_ELEMENT", 3, 4, "DATA_TYPE_ELEMENT"},
    {"DOCUMENT_ELEMENT", 0, 0, "DOCUMENT_ELEMENT"},
    {"DOCUMENT_ELEMENT", 1, 2, kDe},
    {"DOCUMENT_ELEMENT", 3, 6, kCrde},
    {"DOCUMENT_ELEMENT", 7, 8, "DOCUMENT_ELEMENT"},
    {"DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", 0, 0, "DOCUMENT_ELEMENT"},
    {"DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", 1, 2, kDe},
    {"DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", 3, 6, kCrde},
    {"DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", 7, 8, "DOCUMENT_ELEMENT"},
    {"DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", 9, 9, "DOCUMENT_ELEMENT_WITH_HTTP_ACCESS"},
    {"DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS", 0, 0, "DOCUMENT_ELEMENT"},
    {"DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS", 1, 2, kDe},
    {"DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS", 3, 6, kCrde},
    {"DOCUMENT_ELEMENT_WITH_TRANSLATED_HTTP_ACCESS", 7, 8, "DOCUMENT_ELEMENT"},
    {"PROGRAM_LIBRARY_ELEMENT", 0, 0, "PROGRAM_LIBRARY_ELEMENT"},
    {"PROGRAM_LIBRARY_ELEMENT", 1, 2, kDe},
    {"PROGRAM_LIBRARY_ELEMENT", 3, 6, "SUPPLIER_RELATED_DICTIONARY_ELEMENT"},
    {"PROPERTY_DET", 0, 0, "PROPERTY_DET"},
    {"PROPERTY_DET", 1, 2, kDe},
    {"PROPERTY_DET", 3, 7, kCape},
    {"PROPERTY_DET", 8, 13, "PROPERTY_DET"},
    {"CONDITION_DET", 0, 0, "PROPERTY_DET"},
    {"DEPENDENT_P_DET", 0, 0, "PROPERTY_DET"},
    {"DEPENDENT_P_DET", 14, 14, "DEPENDENT_P_DET"},
    {"NON_DEPENDENT_P_DET", 0, 0, "PROPERTY_DET"},
    {"REPRESENTATION_P_DET", 0, 0, "PROPERTY_DET"},
    {"REPRESENTATION_P_DET", 13, 13, "PROPERTY_DET"},
    // used_protocol redeclared below EXTERNAL_ITEM; the ILLUSTRATION diamond over DIALOGUE_RESOURCE and GRAPHICS
    {"DIALOGUE_RESOURCE", 0, 0, "DIALOGUE_RESOURCE"},
    {"DIALOGUE_RESOURCE", 1, 1, kEi},
    {"DIALOGUE_RESOURCE", 2, 3, kCeei},
    {"MESSAGE", 0, 0, "DIALOGUE_RESOURCE"},
    {"MESSAGE", 1, 1, kEi},
    {"MESSAGE", 2, 3, kCeei},
    {"ILLUSTRATION", 0, 0, "DIALOGUE_RESOURCE"},
    {"ILLUSTRATION", 1, 1, kEi},
    {"ILLUSTRATION", 2, 2, kCeei},
    {"ILLUSTRATION", 3, 5, "ILLUSTRATION"},
    {"ILLUSTRATION", 6, 6, kCeei},
    {"A6_ILLUSTRATION", 0, 0, "DIALOGUE_RESOURCE"},
    {"A6_ILLUSTRATION", 1, 1, kEi},
    {"A6_ILLUSTRATION", 2, 2, kCeei},
    {"A6_ILLUSTRATION", 3, 5, "ILLUSTRATION"},
    {"A6_ILLUSTRATION", 6, 6, kCeei},
    {"A9_ILLUSTRATION", 0, 0, "DIALOGUE_RESOURCE"},
    {"A9_ILLUSTRATION", 1, 1, kEi},
    {"A9_ILLUSTRATION", 2, 2, kCeei},
    {"A9_ILLUSTRATION", 3, 5, "ILLUSTRATION"},
    {"A9_ILLUSTRATION", 6, 6, kCeei},
    {"PROGRAM_REFERENCE", 0, 0, "PROGRAM_REFERENCE"},
    {"PROGRAM_REFERENCE", 1, 1, kEi},
    {"PROGRAM_REFERENCE", 2, 2, kCeei},
    {"PROGRAM_REFERENCE", 3, 6, "PROGRAM_REFERENCE"},
    {"PROGRAM_REFERENCE", 7, 7, kCeei},
    {"REPRESENTATION_REFERENCE", 0, 0, "REPRESENTATION_REFERENCE"},
    {"REPRESENTATION_REFERENCE", 1, 1, kEi},
    {"REPRESENTATION_REFERENCE", 2, 2, kCeei},
    {"REPRESENTATION_REFERENCE", 3, 3, "REPRESENTATION_REFERENCE"},
    {"REPRESENTATION_REFERENCE", 4, 4, kCeei},
    {"PROPERTY_VALUE_EXTERNAL_ITEM", 0, 1, kEi},
    // dictionary_definition redeclared below CONTENT_ITEM, over the DICTIONARY_EXTERNAL_ITEM fork
    {"DICTIONARY_EXTERNAL_ITEM", 0, 0, "CONTENT_ITEM"},
    {"DICTIONARY_EXTERNAL_ITEM", 1, 2, kEi},
    {"DICTIONARY_EXTERNAL_ITEM", 3, 3, "DICTIONARY_EXTERNAL_ITEM"},
    {"CLASS_BSU_RELATED_CONTENT", 0, 0, "CLASS_BSU_RELATED_CONTENT"},
    {"CLASS_BSU_RELATED_CONTENT", 1, 2, kEi},
    {"CLASS_BSU_RELATED_CONTENT", 3, 3, "DICTIONARY_EXTERNAL_ITEM"},
    {"SUPPLIER_BSU_RELATED_CONTENT", 0, 0, "SUPPLIER_BSU_RELATED_CONTENT"},
    {"SUPPLIER_BSU_RELATED_CONTENT", 1, 2, kEi},
    {"SUPPLIER_BSU_RELATED_CONTENT", 3, 3, "DICTIONARY_EXTERNAL_ITEM"},
    {"DOCUMENT_CONTENT", 0, 1, "DOCUMENT_CONTENT"},
    {"DOCUMENT_CONTENT", 2, 2, kEi},
    {"DOCUMENT_CONTENT", 3, 3, "DICTIONARY_EXTERNAL_ITEM"},
    {"PROGRAM_LIBRARY_CONTENT", 0, 1, "PROGRAM_LIBRARY_CONTENT"},
    {"PROGRAM_LIBRARY_CONTENT", 2, 2, kEi},
    {"PROGRAM_LIBRARY_CONTENT", 3, 3, "DICTIONARY_EXTERNAL_ITEM"},
    {"CLASS_EXTENSION", 0, 0, "CLASS_EXTENSION"},
    {"EXPLICIT_MODEL_CLASS_EXTENSION", 0, 0, "CLASS_EXTENSION"},
    {"EXPLICIT_MODEL_CLASS_EXTENSION", 8, 10, "EXPLICIT_MODEL_CLASS_EXTENSION"},
    {"EXPLICIT_ITEM_CLASS_EXTENSION", 0, 0, "CLASS_EXTENSION"},
    {"EXPLICIT_ITEM_CLASS_EXTENSION", 1, 7, "MODEL_CLASS_EXTENSION"},
    {"EXPLICIT_ITEM_CLASS_EXTENSION", 8, 10, "EXPLICIT_MODEL_CLASS_EXTENSION"},
    {"EXPLICIT_ITEM_CLASS_EXTENSION", 11, 16, "EXPLICIT_ITEM_CLASS_EXTENSION"},
    {"EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION", 0, 0, "CLASS_EXTENSION"},
    {"EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION", 1, 7, "MODEL_CLASS_EXTENSION"},
    {"EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION", 8, 10, "EXPLICIT_MODEL_CLASS_EXTENSION"},
    {"EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION", 11, 17, "EXPLICIT_FUNCTIONAL_MODEL_CLASS_EXTENSION"},
    // shared parts of the two-supertype classes
    {"LIB_MATERIAL_INSTANCE", 0, 2, kDci},
    {"LIB_MATERIAL_INSTANCE", 3, 8, "LIB_ITEM_INSTANCE"},
    {"LIB_COMPONENT_INSTANCE", 0, 2, kDci},
    {"LIB_COMPONENT_INSTANCE", 3, 8, "LIB_ITEM_INSTANCE"},
    {"LIB_FEATURE_INSTANCE", 0, 2, kDci},
    {"LIB_FEATURE_INSTANCE", 3, 8, "LIB_ITEM_INSTANCE"},
    {"DIC_MATERIAL_INSTANCE", 0, 2, kDci},
    {"DIC_F_VIEW_INSTANCE", 0, 2, kDci},
    {"DIC_F_VIEW_INSTANCE", 3, 5, "REPRESENTATION"},
    {"DIC_F_VIEW_INSTANCE", 6, 7, "DIC_F_VIEW_INSTANCE"},
    {"DICTIONARY_IN_STANDARD_FORMAT", 0, 14, "DICTIONARY"},
    {"LIBRARY_IN_STANDARD_FORMAT", 0, 14, "DICTIONARY"},
    {"LIBRARY_IN_STANDARD_FORMAT", 15, 15, "LIBRARY"},
    {"STANDARD_SIMPLE_PROGRAM_PROTOCOL", 0, 6, kEfp},
    {"STANDARD_SIMPLE_PROGRAM_PROTOCOL", 7, 11, "SIMPLE_PROGRAM_PROTOCOL"},
    {"NON_STANDARD_SIMPLE_PROGRAM_PROTOCOL", 0, 6, kEfp},
    {"NON_STANDARD_SIMPLE_PROGRAM_PROTOCOL", 7, 11, "SIMPLE_PROGRAM_PROTOCOL"},
    {"NON_STANDARD_DATA_PROTOCOL", 0, 6, kEfp},
    {"STANDARD_DATA_PROTOCOL", 0, 6, kEfp},
    {"NON_STANDARD_PROTOCOL", 0, 6, kEfp},
    {"PROGRAM_PROTOCOL", 0, 6, kEfp},
    {"HTTP_PROTOCOL", 0, 6, kEfp},
    {"HTTP_PROTOCOL", 7, 7, "HTTP_PROTOCOL"},
    // inherited inverse attributes stand after every explicit one
    {"HTTP_FILE", 0, 1, "EXTERNAL_FILE_UNIT"},
    {"HTTP_FILE", 2, 7, "HTTP_FILE"},
    {"HTTP_FILE", 8, 8, "EXTERNAL_FILE_UNIT"},
    {"GEOMETRIC_REPRESENTATION_CONTEXT", 2, 2, "GEOMETRIC_REPRESENTATION_CONTEXT"},
    {"GEOMETRIC_REPRESENTATION_CONTEXT", 3, 3, "REPRESENTATION_CONTEXT"},
    {"GLOBAL_UNIT_ASSIGNED_CONTEXT", 2, 2, "GLOBAL_UNIT_ASSIGNED_CONTEXT"},
    {"GLOBAL_UNIT_ASSIGNED_CONTEXT", 3, 3, "REPRESENTATION_CONTEXT"},
    {"NOT_TRANSLATABLE_EXTERNAL_CONTENT", 0, 1, "EXTERNAL_CONTENT"},
    {"NOT_TRANSLATED_EXTERNAL_CONTENT", 0, 1, "EXTERNAL_CONTENT"},
    // value kinds reached through supertype parts
    {"STRING_TYPE", 0, 0, "SIMPLE_TYPE"},
    {"BOOLEAN_TYPE", 0, 0, "SIMPLE_TYPE"},
    {"INT_CURRENCY_TYPE", 0, 0, "SIMPLE_TYPE"},
    {"INT_CURRENCY_TYPE", 1, 1, "INT_CURRENCY_TYPE"},
    {"INT_MEASURE_TYPE", 0, 0, "SIMPLE_TYPE"},
    {"INT_MEASURE_TYPE", 1, 1, "INT_MEASURE_TYPE"},
    {"SI_UNIT", 0, 0, "NAMED_UNIT"},
    {"SI_UNIT", 1, 2, "SI_UNIT"},
    {"GEOMETRIC_REPRESENTATION_ITEM", 0, 0, "REPRESENTATION_ITEM"},
    {"GEOMETRIC_REPRESENTATION_CONTEXT_TYPE", 0, 0, "ENTITY_INSTANCE_TYPE"},
    {"IDENTIFIED_DOCUMENT", 0, 0, "IDENTIFIED_DOCUMENT"},
    // CLASS and the classes below it, over every path
    {"CLASS", 0, 0, "CLASS"},
    {"CLASS", 1, 2, kDe},
    {"CLASS", 3, 7, kCape},
    {"CLASS", 8, 11, "CLASS"},
    {"FUNCTIONAL_VIEW_CLASS", 0, 0, "CLASS"},
    {"FUNCTIONAL_VIEW_CLASS", 14, 14, "CLASS"},
    {"NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS", 0, 0, "CLASS"},
    {"ITEM_CLASS", 0, 0, "CLASS"},
    {"ITEM_CLASS", 14, 14, "ITEM_CLASS"},
    {"ITEM_CLASS", 15, 15, "CLASS"},
    {"MATERIAL_CLASS", 0, 0, "CLASS"},
    {"MATERIAL_CLASS", 14, 14, "ITEM_CLASS"},
    {"MATERIAL_CLASS", 15, 15, "CLASS"},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", 0, 0, "CLASS"},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", 1, 2, kDe},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", 3, 7, kCape},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", 8, 10, "CLASS"},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", 11, 15, kApsr},
    {"A_PRIORI_SEMANTIC_RELATIONSHIP", 16, 16, "CLASS"},
    {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", 0, 0, "CLASS"},
    {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", 1, 2, kDe},
    {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", 3, 7, kCape},
    {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", 8, 10, "CLASS"},
    {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", 11, 21, kAfmc},
    {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", 22, 22, "CLASS"},
    {"COMPONENT_CLASS", 0, 0, "CLASS"},
    {"COMPONENT_CLASS", 1, 2, kDe},
    {"COMPONENT_CLASS", 3, 7, kCape},
    {"COMPONENT_CLASS", 8, 10, "CLASS"},
    {"COMPONENT_CLASS", 11, 14, "ITEM_CLASS"},
    {"COMPONENT_CLASS", 15, 15, "CLASS"},
    {"FEATURE_CLASS", 0, 0, "CLASS"},
    {"FEATURE_CLASS", 11, 14, "ITEM_CLASS"},
    {"FEATURE_CLASS", 15, 15, "CLASS"},
    {"FM_CLASS_VIEW_OF", 0, 0, "CLASS"},
    {"FM_CLASS_VIEW_OF", 1, 2, kDe},
    {"FM_CLASS_VIEW_OF", 3, 7, kCape},
    {"FM_CLASS_VIEW_OF", 8, 10, "CLASS"},
    {"FM_CLASS_VIEW_OF", 11, 15, kApsr},
    {"FM_CLASS_VIEW_OF", 16, 26, kAfmc},
    {"FM_CLASS_VIEW_OF", 27, 31, "FM_CLASS_VIEW_OF"},
    {"FM_CLASS_VIEW_OF", 32, 32, "CLASS"},
    {"FUNCTIONAL_MODEL_CLASS", 0, 0, "CLASS"},
    {"FUNCTIONAL_MODEL_CLASS", 1, 2, kDe},
    {"FUNCTIONAL_MODEL_CLASS", 3, 7, kCape},
    {"FUNCTIONAL_MODEL_CLASS", 8, 10, "CLASS"},
    {"FUNCTIONAL_MODEL_CLASS", 11, 15, kApsr},
    {"FUNCTIONAL_MODEL_CLASS", 16, 26, kAfmc},
    {"FUNCTIONAL_MODEL_CLASS", 27, 27, "CLASS"},
    {"ITEM_CLASS_CASE_OF", 0, 0, "CLASS"},
    {"ITEM_CLASS_CASE_OF", 1, 2, kDe},
    {"ITEM_CLASS_CASE_OF", 3, 7, kCape},
    {"ITEM_CLASS_CASE_OF", 8, 10, "CLASS"},
    {"ITEM_CLASS_CASE_OF", 11, 14, "ITEM_CLASS"},
    {"ITEM_CLASS_CASE_OF", 15, 19, kApsr},
    {"ITEM_CLASS_CASE_OF", 20, 24, "ITEM_CLASS_CASE_OF"},
    {"ITEM_CLASS_CASE_OF", 25, 25, "CLASS"},
    {"COMPONENT_CLASS_CASE_OF", 0, 0, "CLASS"},
    {"COMPONENT_CLASS_CASE_OF", 1, 2, kDe},
    {"COMPONENT_CLASS_CASE_OF", 3, 7, kCape},
    {"COMPONENT_CLASS_CASE_OF", 8, 10, "CLASS"},
    {"COMPONENT_CLASS_CASE_OF", 11, 14, "ITEM_CLASS"},
    {"COMPONENT_CLASS_CASE_OF", 15, 19, kApsr},
    {"COMPONENT_CLASS_CASE_OF", 20, 24, "ITEM_CLASS_CASE_OF"},
    {"COMPONENT_CLASS_CASE_OF", 25, 25, "CLASS"},
    {"MATERIAL_CLASS_CASE_OF", 0, 0, "CLASS"},
    {"MATERIAL_CLASS_CASE_OF", 11, 14, "ITEM_CLASS"},
    {"MATERIAL_CLASS_CASE_OF", 20, 24, "ITEM_CLASS_CASE_OF"},
    {"MATERIAL_CLASS_CASE_OF", 25, 25, "CLASS"},
    {"FEATURE_CLASS_CASE_OF", 0, 0, "CLASS"},
    {"FEATURE_CLASS_CASE_OF", 11, 14, "ITEM_CLASS"},
    {"FEATURE_CLASS_CASE_OF", 20, 24, "ITEM_CLASS_CASE_OF"},
    {"FEATURE_CLASS_CASE_OF", 25, 25, "CLASS"},
};

// Empty fixture that only gives GetParam its type. Each row becomes a test of its own, so a wrong
// row does not hide the others.
class MemberDeclarer : public ::testing::TestWithParam<Entries> {};

// Three things have to hold for each position: the declarer matches, the entry bears the name of
// the declaration it points to, and that declaration is an element of the declarer's own list. The
// last one catches an entry that names the right class but still points to an ancestor's attribute
// of the same name, which after a redeclaration looks alike.
TEST_P(MemberDeclarer, EntryRefersToTheMostDerivedDeclarer) {
    const Entries& e = GetParam();
    const auto& d = PlibDerived();
    const auto& info = d.Entity(e.entity);
    // Fatal, because the loop indexes members up to e.to without a check of its own.
    ASSERT_LT(e.to, static_cast<int>(info.members.size()));
    for (int p = e.from; p <= e.to; ++p) {
        const auto& slot = info.members[p];
        // slot.declarer is an entity index, so it is turned into a name before the comparison.
        EXPECT_EQ(e.declarer, NameOf(d, slot.declarer)) << e.entity << " entry " << p << " (" << slot.name << ")";
        // The entry's declaration is the declarer's own one of that name.
        EXPECT_EQ(slot.name, slot.attribute->decl->name);
        // Taken from the expected declarer and not from slot.declarer, which keeps the pointer
        // check independent of the name check above.
        const auto& own = d.Entity(e.declarer).own;
        // Compares addresses, not names: for entry 0 of CLASS_BSU, the equally named attribute of
        // BASIC_SEMANTIC_UNIT would not do.
        EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const qelgen::Attribute& a) { return &a == slot.attribute; }))
            << e.entity << " entry " << p;
    }
}

// The number in a test's name is the index of its row, so a row inserted in the middle renumbers
// the tests behind it.
INSTANTIATE_TEST_SUITE_P(RealSchema, MemberDeclarer, ::testing::ValuesIn(kEntries));

// Goes the other way from the rows: it starts from the attributes a class declares and looks for
// their entries. In CLASS_BSU these are entries 0, 2, 5, 6 and 7, five entries for five
// attributes.
TEST(RealSchemaMembers, EveryOwnAttributeIsTheTargetOfExactlyOneOwnEntry) {
    const auto& d = PlibDerived();
    for (const auto& info : d.entities) {
        // A multiset, because a set would swallow a second entry for the same attribute, such as
        // one at the inherited position and another at the end.
        std::multiset<const qelgen::Attribute*> targets;
        for (const auto& m : info.members)
            if (m.declarer == info.index) targets.insert(m.attribute);
        // The address of the list element is the key, so own has to be walked by reference; a copy
        // would have an address no entry holds.
        for (const auto& a : info.own) EXPECT_EQ(1u, targets.count(&a)) << info.decl->name << "." << a.decl->name;
        // With every own attribute met once, equal sizes mean that no entry with this declarer
        // points anywhere else.
        EXPECT_EQ(info.own.size(), targets.size()) << info.decl->name;
        // Guards the two checks above, which would also pass on a derived list that had lost an
        // attribute.
        EXPECT_EQ(info.decl->own.size(), info.own.size()) << info.decl->name;
    }
}

struct SupertypeOrder {
    const char* entity;
    // The order counts, since the lists are compared element by element. The class itself is not
    // part of it.
    const char* ancestors;  // after QelEntity
};

// An ancestor stands behind everything it inherits from and appears once. For
// COMPONENT_CLASS_CASE_OF, CLASS and its ancestors come first, then ITEM_CLASS and
// A_PRIORI_SEMANTIC_RELATIONSHIP, then ITEM_CLASS_CASE_OF, which needs both, and COMPONENT_CLASS
// last. The member ranges follow the same order: ITEM_CLASS has 11..14,
// A_PRIORI_SEMANTIC_RELATIONSHIP 15..19.
const SupertypeOrder kSupertypeOrders[] = {
    {"CLASS_BSU", "BASIC_SEMANTIC_UNIT"},
    {"ILLUSTRATION", "EXTERNAL_ITEM, CLASS_EXTENSION_EXTERNAL_ITEM, DIALOGUE_RESOURCE, GRAPHICS"},
    {"A6_ILLUSTRATION", "EXTERNAL_ITEM, CLASS_EXTENSION_EXTERNAL_ITEM, DIALOGUE_RESOURCE, GRAPHICS, ILLUSTRATION"},
    {"COMPONENT_CLASS_CASE_OF",
     "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS, ITEM_CLASS, A_PRIORI_SEMANTIC_RELATIONSHIP, "
     "ITEM_CLASS_CASE_OF, COMPONENT_CLASS"},
    {"MATERIAL_CLASS_CASE_OF",
     "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS, ITEM_CLASS, A_PRIORI_SEMANTIC_RELATIONSHIP, "
     "ITEM_CLASS_CASE_OF, MATERIAL_CLASS"},
    {"ITEM_CLASS_CASE_OF",
     "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS, ITEM_CLASS, A_PRIORI_SEMANTIC_RELATIONSHIP"},
    {"FM_CLASS_VIEW_OF",
     "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS, A_PRIORI_SEMANTIC_RELATIONSHIP, "
     "ABSTRACT_FUNCTIONAL_MODEL_CLASS"},
    {"COMPONENT_CLASS", "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS, ITEM_CLASS"},
    {"ABSTRACT_FUNCTIONAL_MODEL_CLASS", "DICTIONARY_ELEMENT, CLASS_AND_PROPERTY_ELEMENTS, CLASS"},
    {"LIB_MATERIAL_INSTANCE", "DIC_CLASS_INSTANCE, DIC_ITEM_INSTANCE, DIC_MATERIAL_INSTANCE, LIB_ITEM_INSTANCE"},
    {"LIB_COMPONENT_INSTANCE", "DIC_CLASS_INSTANCE, DIC_ITEM_INSTANCE, DIC_COMPONENT_INSTANCE, LIB_ITEM_INSTANCE"},
    {"LIB_FEATURE_INSTANCE", "DIC_CLASS_INSTANCE, DIC_ITEM_INSTANCE, DIC_FEATURE_INSTANCE, LIB_ITEM_INSTANCE"},
    {"LIBRARY_IN_STANDARD_FORMAT", "DICTIONARY, LIBRARY, DICTIONARY_IN_STANDARD_FORMAT"},
    {"STANDARD_SIMPLE_PROGRAM_PROTOCOL",
     "EXTERNAL_FILE_PROTOCOL, STANDARD_PROTOCOL, PROGRAM_PROTOCOL, SIMPLE_PROGRAM_PROTOCOL"},
    {"NON_STANDARD_SIMPLE_PROGRAM_PROTOCOL",
     "EXTERNAL_FILE_PROTOCOL, NON_STANDARD_PROTOCOL, PROGRAM_PROTOCOL, SIMPLE_PROGRAM_PROTOCOL"},
    {"NON_STANDARD_DATA_PROTOCOL", "EXTERNAL_FILE_PROTOCOL, DATA_PROTOCOL, NON_STANDARD_PROTOCOL"},
    {"STANDARD_DATA_PROTOCOL", "EXTERNAL_FILE_PROTOCOL, DATA_PROTOCOL, STANDARD_PROTOCOL"},
    {"HTTP_PROTOCOL", "EXTERNAL_FILE_PROTOCOL, DATA_PROTOCOL, STANDARD_PROTOCOL, STANDARD_DATA_PROTOCOL"},
    {"DICTIONARY_EXTERNAL_ITEM", "CONTENT_ITEM, EXTERNAL_ITEM"},
    {"DIC_F_VIEW_INSTANCE", "DIC_CLASS_INSTANCE, REPRESENTATION"},
    {"SUPPLIER_BSU_RELATED_CONTENT", "CONTENT_ITEM, EXTERNAL_ITEM, DICTIONARY_EXTERNAL_ITEM"},
    {"DOCUMENT_CONTENT", "CONTENT_ITEM, EXTERNAL_ITEM, DICTIONARY_EXTERNAL_ITEM, CLASS_BSU_RELATED_CONTENT"},
    {"PROGRAM_LIBRARY_CONTENT", "CONTENT_ITEM, EXTERNAL_ITEM, DICTIONARY_EXTERNAL_ITEM, SUPPLIER_BSU_RELATED_CONTENT"},
    {"EXPLICIT_ITEM_CLASS_EXTENSION", "CONTENT_ITEM, CLASS_EXTENSION, MODEL_CLASS_EXTENSION, EXPLICIT_MODEL_CLASS_EXTENSION"},
    {"INT_CURRENCY_TYPE", "DATA_TYPE, SIMPLE_TYPE, NUMBER_TYPE, INT_TYPE"},
    {"BASIC_SEMANTIC_UNIT", ""},
    {"NULL_VALUE", ""},
};

// Catches changes that the member tables do not show: STANDARD_PROTOCOL puts no entry between 6
// and 7 of STANDARD_SIMPLE_PROGRAM_PROTOCOL, yet it has its place in the order.
TEST(RealSchemaMembers, SupertypeOrders) {
    const auto& d = PlibDerived();
    for (const auto& s : kSupertypeOrders)
        EXPECT_EQ(List(s.ancestors), NamesOf(d, d.Entity(s.entity).ancestors)) << s.entity;
}

// Adds everything up in one walk over the entities and compares at the end. The totals depend on
// each other and have to change together: 210 classes with a table and 7 without make 217, and
// 1099 explicit and 63 inverse entries make 1162.
TEST(RealSchemaMembers, AttributeTotals) {
    using qelgen::AttributeKind;
    const auto& d = PlibDerived();

    // A kind without attributes gets no key, so it would have to be absent from the expected map
    // as well.
    std::map<AttributeKind, int> ownByKind;
    // own counts attributes; the other four count classes.
    int own = 0, redeclaring = 0, twoSupertypes = 0, inheritOnly = 0, withTable = 0;
    // explicitNames and inverseNames count table entries, inherited ones included, while
    // ownInverse counts declarations.
    int explicitNames = 0, inverseNames = 0, ownInverse = 0, maxN = 0;
    std::set<std::string> distinct, withoutAttributes, inverseDeclarers, longest;
    for (const auto& info : d.entities) {
        const auto& decl = *info.decl;
        // One flag per class, so that several redeclared attributes in a class add one to the
        // total.
        bool redeclares = false;
        for (const auto& resolved : info.own) {
            const auto& a = *resolved.decl;
            ++own;
            ++ownByKind[resolved.kind];
            // Compares two truth values, so it fails for a select attribute without a select and
            // for any other kind that carries one.
            EXPECT_EQ(resolved.kind == AttributeKind::Select, resolved.select != nullptr) << decl.name << "." << a.name;
            EXPECT_EQ(resolved.kind == AttributeKind::Enumeration, resolved.enumeration != nullptr) << decl.name << "." << a.name;
            if (a.redeclared) {
                redeclares = true;
                EXPECT_FALSE(a.inverse) << decl.name << "." << a.name << ": every redeclared attribute is explicit";
            }
            if (a.inverse) {
                ++ownInverse;
                inverseDeclarers.insert(decl.name);
            }
        }
        // The bool adds 0 or 1, as in the sums over conditions further down.
        redeclaring += redeclares;
        EXPECT_LE(decl.supertypes.size(), 2u) << decl.name;
        twoSupertypes += decl.supertypes.size() == 2;
        const int n = static_cast<int>(info.members.size());
        // The two counts have to split the table completely, which lets their totals be summed
        // without looking at the entries.
        EXPECT_EQ(n, info.nofExplicit + info.nofInverse) << decl.name;
        if (n == 0) withoutAttributes.insert(decl.name);
        withTable += n > 0;
        // Asks for a non-empty table, so that classes without any attribute are not taken for
        // inheriting ones.
        inheritOnly += n > 0 && decl.own.empty();
        explicitNames += info.nofExplicit;
        inverseNames += info.nofInverse;
        // Collected by name, so a redeclared attribute counts once, and so do associated_items of
        // CLASS and of SUPPLIER_ELEMENT.
        for (const auto& m : info.members) distinct.insert(m.name);
        // A longer table restarts the set and an equal one joins it below, so longest ends up with
        // every class that shares the maximum. Empty tables met while maxN is still 0 drop out
        // here.
        if (n > maxN) {
            maxN = n;
            longest.clear();
        }
        if (n == maxN) longest.insert(decl.name);
    }

    // Of these 18 are inverse, which leaves 383 explicit ones.
    EXPECT_EQ(401, own);
    // The eight counts add up to the 401 own attributes: 123 + 112 + 93 + 28 + 10 + 6 + 24 + 5.
    EXPECT_EQ((std::map<AttributeKind, int>{{AttributeKind::Link, 123},
                                            {AttributeKind::Aggregation, 112},
                                            {AttributeKind::String, 93},
                                            {AttributeKind::Integer, 28},
                                            {AttributeKind::Real, 10},
                                            {AttributeKind::Boolean, 6},
                                            {AttributeKind::Select, 24},
                                            {AttributeKind::Enumeration, 5}}),
              ownByKind);
    EXPECT_EQ(32, redeclaring);
    EXPECT_EQ(17, twoSupertypes);
    // These have no entry even by inheritance, which is why GRAPHICS adds nothing to the table of
    // ILLUSTRATION.
    EXPECT_EQ(std::set<std::string>({"A_POSTERIORI_SEMANTIC_RELATIONSHIP", "COMPLEX_TYPE", "DATA_TYPE", "DOCUMENT",
                                     "GRAPHICS", "NULL_VALUE", "UNCONTROLLED_ENTITY_INSTANCE_VALUE"}),
              withoutAttributes);
    EXPECT_EQ(210, withTable);
    // Leaves 210 - 58 = 152 classes that declare attributes of their own.
    EXPECT_EQ(58, inheritOnly) << "CLASS_RELATED_BSU, COMPONENT_CLASS_CASE_OF and 56 others";
    EXPECT_EQ(33, maxN);
    EXPECT_EQ(std::set<std::string>({"FM_CLASS_VIEW_OF"}), longest);
    // One less than the 33 entries, the last being the inverse inherited from CLASS.
    EXPECT_EQ(32, d.Entity("FM_CLASS_VIEW_OF").nofExplicit);
    EXPECT_EQ(1099, explicitNames);
    // More than the 18 declared ones because classes below a declarer repeat its inverses: those
    // of BASIC_SEMANTIC_UNIT recur in CLASS_BSU at 3 and 4.
    EXPECT_EQ(63, inverseNames);
    EXPECT_EQ(290u, distinct.size());
    EXPECT_EQ(18, ownInverse);
    // Fifteen classes for 18 inverses: BASIC_SEMANTIC_UNIT declares two, CLASS_BSU three and the
    // others one each.
    EXPECT_EQ(std::set<std::string>({"APPLICATION_CONTEXT", "BASIC_SEMANTIC_UNIT", "CLASS", "CLASS_BSU",
                                     "CLASS_EXTENSION_EXTERNAL_ITEM", "DATA_TYPE_BSU", "DICTIONARY_IDENTIFICATION",
                                     "DOCUMENT_BSU", "EXTERNAL_CONTENT", "EXTERNAL_FILE_UNIT",
                                     "LANGUAGE_SPECIFIC_CONTENT", "PROGRAM_LIBRARY_BSU", "PROPERTY_BSU",
                                     "REPRESENTATION_CONTEXT", "SUPPLIER_ELEMENT"}),
              inverseDeclarers);
}

}  // namespace
}  // namespace qelgen_test
