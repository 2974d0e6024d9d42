// What loading the library registered: the 217 types in schema order with their records, the schema's worked
// rows, the totals, the invariants that tie the lists together, and the member tables the name lists describe.

#include "RegistrationSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace regtest {
namespace {

using QEL_BASE::QelAttribute;
using QEL_BASE::QelEntity;

// Taken before main, so that these tests see what the load registered even after other tests have run the
// registration again.
const RegistryState kAtLoad = RegistryState::Now();

struct ClassInfo {
    const char* name;
    QelEntityRuntimeType::Creator creator;
    std::size_t size;
};
// Taken in a function body: on Windows a constant initialiser would get the address of the executable's import
// stub for a function of the DLL, not the function's own address, which the DLL registered.
template <class T>
QelEntityRuntimeType::Creator CreatorOf() {
    return &qel_test::Open<T>::New;
}

const std::vector<ClassInfo>& Classes() {
#define QEL_TEST_CLASS_INFO(N) {#N, CreatorOf<plib::N>(), sizeof(plib::N)},
    static const std::vector<ClassInfo> classes = {QEL_PLIB_ENTITIES(QEL_TEST_CLASS_INFO)};
#undef QEL_TEST_CLASS_INFO
    return classes;
}

const Record* AtLoad(const std::string& entityName) {
    for (const Record& r : kAtLoad.records) {
        if (r.entityName == entityName) return &r;
    }
    return nullptr;
}

bool Contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(LoadRegistration, AllTypesInSchemaOrderUnderTheirNames) {
    ASSERT_EQ(static_cast<std::size_t>(kTypeCount), kAtLoad.records.size());
    for (int k = 0; k < kTypeCount; ++k) {
        const Record& r = kAtLoad.records[k];
        const ClassInfo& expected = Classes()[k];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(expected.name, r.entityName) << "registration " << k + 1;
        EXPECT_EQ(kSchema, r.schemaName);
        EXPECT_EQ(kFirstTypeNumber + k, r.typeNumber);
        EXPECT_FALSE(r.flag);
        EXPECT_TRUE(r.creator == expected.creator) << "creator is not the class's New";
        const QelEntityRuntimeType* found = Registry()->GetEntityRuntimeType(expected.name, kSchema);
        ASSERT_NE(nullptr, found) << "not found under its bare name and the schema name";
        EXPECT_TRUE(Record(*found) == r);
    }
    EXPECT_EQ("A6_ILLUSTRATION", kAtLoad.records.front().entityName);
    EXPECT_EQ(3546, kAtLoad.records.front().typeNumber);
    EXPECT_EQ("WEEK_OF_YEAR_AND_DAY_DATE", kAtLoad.records.back().entityName);
    EXPECT_EQ(3762, kAtLoad.records.back().typeNumber);
}

// Type names bare here; the lists hold them qualified, and the supertype list starts with the root entry.
struct WorkedRow {
    const char* entity;
    int typeNumber;
    int nofExplicit;
    int nofInverse;
    int externalMappingStartIndex;
    Names ancestors;
    Names descendants;
    Names memberNames;
};

const Names kClassDescendants = {
    "NON_INSTANTIABLE_FUNCTIONAL_VIEW_CLASS", "FUNCTIONAL_VIEW_CLASS", "MATERIAL_CLASS_CASE_OF",
    "COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF", "ITEM_CLASS_CASE_OF", "FUNCTIONAL_MODEL_CLASS",
    "FM_CLASS_VIEW_OF", "A_PRIORI_SEMANTIC_RELATIONSHIP", "MATERIAL_CLASS", "FEATURE_CLASS", "COMPONENT_CLASS",
    "ITEM_CLASS", "ABSTRACT_FUNCTIONAL_MODEL_CLASS"};

const Names kClassExplicitNames = {"identified_by", "time_stamps", "revision", "names", "definition",
                                   "source_doc_of_definition", "note", "remark", "its_superclass", "described_by",
                                   "defined_types"};

Names Join(Names front, const Names& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

const WorkedRow kWorkedRows[] = {
    {"A6_ILLUSTRATION", 3546, 6, 1, 6,
     {"EXTERNAL_ITEM", "CLASS_EXTENSION_EXTERNAL_ITEM", "DIALOGUE_RESOURCE", "GRAPHICS", "ILLUSTRATION"},
     {},
     {"used_protocol", "content", "code", "kind_of_content", "width", "height", "belongs_to"}},
    {"A_POSTERIORI_SEMANTIC_RELATIONSHIP", 3549, 0, 0, 0, {}, {"A_POSTERIORI_CASE_OF", "A_POSTERIORI_VIEW_OF"}, {}},
    {"ARRAY_TYPE", 3560, 5, 0, 1,
     {"AGGREGATE_TYPE"},
     {},
     {"bound_1", "bound_2", "value_type", "uniqueness", "are_optional"}},
    // SUPPLIER_BSU and SUPPLIER_RELATED_BSU share a name bucket: schema order decides, and PROGRAM_LIBRARY_BSU,
    // below SUPPLIER_RELATED_BSU, comes between them.
    {"BASIC_SEMANTIC_UNIT", 3570, 2, 2, 0,
     {},
     {"DOCUMENT_BSU", "TABLE_BSU", "CLASS_RELATED_BSU", "PROPERTY_BSU", "DATA_TYPE_BSU", "SUPPLIER_BSU",
      "PROGRAM_LIBRARY_BSU", "SUPPLIER_RELATED_BSU", "CLASS_BSU"},
     {"code", "version", "definition", "referenced_by"}},
    {"CLASS", 3574, 11, 1, 7,
     {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS"},
     kClassDescendants,
     Join(kClassExplicitNames, {"associated_items"})},
    // The redeclared code keeps place 0; inherited inverse names follow the own explicit defined_by.
    {"CLASS_BSU", 3576, 3, 5, 1,
     {"BASIC_SEMANTIC_UNIT"},
     {},
     {"code", "version", "defined_by", "definition", "referenced_by", "subclasses", "added_visible_properties",
      "added_visible_data_types"}},
    {"DOCUMENT_CONTENT", 3626, 4, 0, 2,
     {"CONTENT_ITEM", "EXTERNAL_ITEM", "DICTIONARY_EXTERNAL_ITEM", "CLASS_BSU_RELATED_CONTENT"},
     {},
     {"dictionary_definition", "used_protocol", "content", "revision"}},
    // Reaches CLASS over two paths: CLASS, its ancestors and its attributes stand once.
    {"FUNCTIONAL_MODEL_CLASS", 3642, 27, 1, 27,
     {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS", "CLASS", "A_PRIORI_SEMANTIC_RELATIONSHIP",
      "ABSTRACT_FUNCTIONAL_MODEL_CLASS"},
     {},
     Join(kClassExplicitNames,
          {"referenced_classes", "referenced_properties", "referenced_data_types", "referenced_tables",
           "referenced_documents", "created_view", "v_c_v_range", "imported_properties_from_view",
           "imported_types_from_view", "imported_tables_from_view", "imported_documents_from_view", "case_of",
           "imported_properties_from_models", "imported_types_from_models", "imported_tables_from_models",
           "imported_documents_from_models", "associated_items"})},
    {"COMPONENT_CLASS_CASE_OF", 3588, 25, 1, 25,
     {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS", "CLASS", "ITEM_CLASS", "A_PRIORI_SEMANTIC_RELATIONSHIP",
      "ITEM_CLASS_CASE_OF", "COMPONENT_CLASS"},
     {},
     Join(kClassExplicitNames,
          {"simplified_drawing", "sub_class_properties", "class_constant_values", "coded_name",
           "referenced_classes", "referenced_properties", "referenced_data_types", "referenced_tables",
           "referenced_documents", "is_case_of", "imported_properties", "imported_types", "imported_tables",
           "imported_documents", "associated_items"})},
    {"PROPERTY_DET", 3717, 14, 0, 7,
     {"DICTIONARY_ELEMENT", "CLASS_AND_PROPERTY_ELEMENTS"},
     {"REPRESENTATION_P_DET", "CONDITION_DET", "DEPENDENT_P_DET", "NON_DEPENDENT_P_DET"},
     {"identified_by", "time_stamps", "revision", "names", "definition", "source_doc_of_definition", "note",
      "remark", "preferred_symbol", "synonymous_symbols", "figure", "det_classification", "domain", "formula"}},
    {"NULL_VALUE", 3700, 0, 0, 0, {}, {}, {}},
    {"WEEK_OF_YEAR_AND_DAY_DATE", 3762, 3, 0, 1,
     {"DATE"},
     {},
     {"year_component", "week_component", "day_component"}},
};

TEST(LoadRegistration, WorkedRows) {
    for (const WorkedRow& row : kWorkedRows) {
        SCOPED_TRACE(row.entity);
        const Record* r = AtLoad(row.entity);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(row.typeNumber, r->typeNumber);
        EXPECT_EQ(row.nofExplicit, r->nofExplicit);
        EXPECT_EQ(row.nofInverse, r->nofInverse);
        EXPECT_EQ(row.externalMappingStartIndex, r->externalMappingStartIndex);
        EXPECT_EQ(Join({kRoot}, QualifiedAll(row.ancestors)), r->superClasses);
        EXPECT_EQ(QualifiedAll(row.descendants), r->subClasses);
        EXPECT_EQ(row.memberNames, r->memberNames);
    }
}

// Siblings go by name bucket, not schema order; a descendant reached twice stands at its first place.
TEST(LoadRegistration, WorkedSubtypeLists) {
    const std::pair<const char*, Names> cases[] = {
        {"DATE", {"WEEK_OF_YEAR_AND_DAY_DATE", "CALENDAR_DATE", "ORDINAL_DATE"}},
        {"ITEM_CLASS",
         {"MATERIAL_CLASS_CASE_OF", "MATERIAL_CLASS", "COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF",
          "ITEM_CLASS_CASE_OF", "FEATURE_CLASS", "COMPONENT_CLASS"}},
        {"CLASS", kClassDescendants},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const Record* r = AtLoad(c.first);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(QualifiedAll(c.second), r->subClasses);
    }
}

// A subtype that redeclares nothing starts with its supertype's whole explicit group.
TEST(LoadRegistration, InheritedNamesComeFirst) {
    const Record* det = AtLoad("PROPERTY_DET");
    const Record* dependent = AtLoad("DEPENDENT_P_DET");
    ASSERT_NE(nullptr, det);
    ASSERT_NE(nullptr, dependent);
    EXPECT_EQ(Join(det->memberNames, {"depends_on"}), dependent->memberNames);
    EXPECT_EQ(15, dependent->nofExplicit);
    EXPECT_EQ(0, dependent->nofInverse);
}

// The longest list of each kind, and who holds it.
TEST(LoadRegistration, LongestLists) {
    std::size_t longestSuper = 0, longestSub = 0, longestNames = 0;
    for (const Record& r : kAtLoad.records) {
        longestSuper = std::max(longestSuper, r.superClasses.size());
        longestSub = std::max(longestSub, r.subClasses.size());
        longestNames = std::max(longestNames, r.memberNames.size());
    }
    std::set<std::string> superHolders, subHolders, namesHolders;
    for (const Record& r : kAtLoad.records) {
        if (r.superClasses.size() == longestSuper) superHolders.insert(r.entityName);
        if (r.subClasses.size() == longestSub) subHolders.insert(r.entityName);
        if (r.memberNames.size() == longestNames) namesHolders.insert(r.entityName);
    }
    EXPECT_EQ(8u, longestSuper) << "root entry and 7 ancestors";
    EXPECT_EQ((std::set<std::string>{"COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF", "MATERIAL_CLASS_CASE_OF"}),
              superHolders);
    EXPECT_EQ(29u, longestSub);
    EXPECT_EQ(std::set<std::string>{"DICTIONARY_ELEMENT"}, subHolders);
    EXPECT_EQ(33u, longestNames);
    EXPECT_EQ(std::set<std::string>{"FM_CLASS_VIEW_OF"}, namesHolders);
    const Record* fm = AtLoad("FM_CLASS_VIEW_OF");
    ASSERT_NE(nullptr, fm);
    EXPECT_EQ(32, fm->nofExplicit);
    EXPECT_EQ(1, fm->nofInverse);
}

TEST(LoadRegistration, Totals) {
    int ancestors = 0, descendants = 0, names = 0, explicitNames = 0, inverseNames = 0;
    int emptySubtypeLists = 0, roots = 0;
    std::set<std::string> distinct, withoutAttributes;
    for (const Record& r : kAtLoad.records) {
        ancestors += static_cast<int>(r.superClasses.size()) - 1;
        descendants += static_cast<int>(r.subClasses.size());
        names += static_cast<int>(r.memberNames.size());
        explicitNames += r.nofExplicit;
        inverseNames += r.nofInverse;
        emptySubtypeLists += r.subClasses.empty() ? 1 : 0;
        roots += r.superClasses.size() == 1 ? 1 : 0;
        distinct.insert(r.memberNames.begin(), r.memberNames.end());
        if (r.memberNames.empty()) withoutAttributes.insert(r.entityName);
    }
    EXPECT_EQ(352, ancestors);
    EXPECT_EQ(352, descendants);
    EXPECT_EQ(1162, names);
    EXPECT_EQ(1099, explicitNames);
    EXPECT_EQ(63, inverseNames);
    EXPECT_EQ(290u, distinct.size());
    EXPECT_EQ(140, emptySubtypeLists);
    EXPECT_EQ(62, roots);
    EXPECT_EQ((std::set<std::string>{"A_POSTERIORI_SEMANTIC_RELATIONSHIP", "COMPLEX_TYPE", "DATA_TYPE", "DOCUMENT",
                                     "GRAPHICS", "NULL_VALUE", "UNCONTROLLED_ENTITY_INSTANCE_VALUE"}),
              withoutAttributes);
}

::testing::AssertionResult WellFormed(const Names& list, const std::string& own) {
    std::set<std::string> seen;
    for (const std::string& name : list) {
        if (name.empty()) return ::testing::AssertionFailure() << "an empty entry";
        if (name == own) return ::testing::AssertionFailure() << "its own name " << name;
        if (!seen.insert(name).second) return ::testing::AssertionFailure() << name << " twice";
    }
    return ::testing::AssertionSuccess();
}

TEST(LoadRegistration, ListsAreWellFormed) {
    std::set<std::string> registered;
    for (const Record& r : kAtLoad.records) registered.insert(Qualified(r.entityName));
    for (const Record& r : kAtLoad.records) {
        SCOPED_TRACE(r.entityName);
        const std::string own = Qualified(r.entityName);
        ASSERT_FALSE(r.superClasses.empty());
        EXPECT_EQ(kRoot, r.superClasses.front());
        EXPECT_TRUE(WellFormed(r.superClasses, own)) << "supertype list";
        EXPECT_TRUE(WellFormed(r.subClasses, own)) << "subtype list";
        EXPECT_TRUE(WellFormed(r.memberNames, r.entityName)) << "attribute-name list";
        for (std::size_t i = 1; i < r.superClasses.size(); ++i) {
            EXPECT_EQ(1u, registered.count(r.superClasses[i])) << r.superClasses[i];
        }
        for (const std::string& sub : r.subClasses) EXPECT_EQ(1u, registered.count(sub)) << sub;
        EXPECT_EQ(r.nofExplicit + r.nofInverse, static_cast<int>(r.memberNames.size()));
        EXPECT_LE(0, r.externalMappingStartIndex);
        EXPECT_LE(r.externalMappingStartIndex, r.nofExplicit);
    }
}

// A stands in B's subtype list exactly when B stands in A's supertype list.
TEST(LoadRegistration, SubtypeAndSupertypeListsMirrorEachOther) {
    std::map<std::string, const Record*> byQualified;
    for (const Record& r : kAtLoad.records) byQualified[Qualified(r.entityName)] = &r;
    int pairs = 0;
    for (const Record& b : kAtLoad.records) {
        const std::string qb = Qualified(b.entityName);
        for (const std::string& a : b.subClasses) {
            ASSERT_EQ(1u, byQualified.count(a)) << a;
            EXPECT_TRUE(Contains(byQualified[a]->superClasses, qb)) << a << " below " << b.entityName;
            ++pairs;
        }
        for (std::size_t i = 1; i < b.superClasses.size(); ++i) {
            const std::string& a = b.superClasses[i];
            ASSERT_EQ(1u, byQualified.count(a)) << a;
            EXPECT_TRUE(Contains(byQualified[a]->subClasses, qb)) << a << " above " << b.entityName;
        }
    }
    EXPECT_EQ(352, pairs);
}

// Both orders list a type after everything it lists itself: an ancestor after its own ancestors, a descendant
// after its own descendants.
TEST(LoadRegistration, ListedTypesComeAfterTheirOwnLists) {
    std::map<std::string, const Record*> byQualified;
    for (const Record& r : kAtLoad.records) byQualified[Qualified(r.entityName)] = &r;
    auto position = [](const Names& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) - list.begin();
    };
    for (const Record& x : kAtLoad.records) {
        SCOPED_TRACE(x.entityName);
        for (std::size_t p = 1; p < x.superClasses.size(); ++p) {
            const Record* ancestor = byQualified[x.superClasses[p]];
            ASSERT_NE(nullptr, ancestor);
            for (std::size_t i = 1; i < ancestor->superClasses.size(); ++i) {
                EXPECT_LT(position(x.superClasses, ancestor->superClasses[i]), static_cast<std::ptrdiff_t>(p))
                    << ancestor->superClasses[i] << " should precede " << x.superClasses[p];
            }
        }
        for (std::size_t p = 0; p < x.subClasses.size(); ++p) {
            const Record* descendant = byQualified[x.subClasses[p]];
            ASSERT_NE(nullptr, descendant);
            for (const std::string& below : descendant->subClasses) {
                EXPECT_LT(position(x.subClasses, below), static_cast<std::ptrdiff_t>(p))
                    << below << " should precede " << x.subClasses[p];
            }
        }
    }
}

// Every creator makes an instance whose member table has one entry per registered name, each a distinct
// attribute object inside the instance, and nothing past the last.
TEST(LoadRegistration, MemberTablesMatchTheNameLists) {
    for (int k = 0; k < kTypeCount; ++k) {
        SCOPED_TRACE(Classes()[k].name);
        const QelEntityRuntimeType* type = Find(Classes()[k].name);  // other tests register the types again
        qel_test::EntityPtr entity(type->CreateInstance());
        ASSERT_NE(nullptr, entity);
        EXPECT_EQ(type->GetMemberNames(), entity->GetMemberNames());
        const auto* begin = static_cast<const char*>(dynamic_cast<void*>(entity.get()));
        const auto* end = begin + Classes()[k].size;
        const int count = type->GetNofExplicitMembers() + type->GetNofInverseMembers();
        std::set<const QelAttribute*> seen;
        for (int i = 0; i < count; ++i) {
            const QelAttribute* member = entity->GetMember(i);
            ASSERT_NE(nullptr, member) << "entry " << i;
            const auto* at = reinterpret_cast<const char*>(member);
            EXPECT_TRUE(std::less_equal<const char*>()(begin, at) && std::less<const char*>()(at, end))
                << "entry " << i << " lies outside the instance";
            EXPECT_TRUE(seen.insert(member).second) << "entry " << i << " repeats an earlier one";
        }
        EXPECT_EQ(nullptr, entity->GetMember(count));
    }
}

// Entry i of a name list is the data member of that name, the class's own where it redeclares one.
#define QEL_TEST_NAMED(Class, member)                                                                        \
    {                                                                                                        \
        #member, static_cast<QelAttribute*>(&(dynamic_cast<plib::Class*>(e)->*QEL_MEMBER(plib::Class, member))) \
    }
using NamedMembers = std::vector<std::pair<std::string, QelAttribute*>>;
struct MemberTableCase {
    const char* entity;
    NamedMembers (*members)(QelEntity* e);
};

const MemberTableCase kMemberTableCases[] = {
    {"CLASS_BSU",
     [](QelEntity* e) -> NamedMembers {
         return {QEL_TEST_NAMED(CLASS_BSU, code), QEL_TEST_NAMED(CLASS_BSU, version),
                 QEL_TEST_NAMED(CLASS_BSU, defined_by), QEL_TEST_NAMED(CLASS_BSU, definition),
                 QEL_TEST_NAMED(CLASS_BSU, referenced_by), QEL_TEST_NAMED(CLASS_BSU, subclasses),
                 QEL_TEST_NAMED(CLASS_BSU, added_visible_properties),
                 QEL_TEST_NAMED(CLASS_BSU, added_visible_data_types)};
     }},
    {"ARRAY_TYPE",
     [](QelEntity* e) -> NamedMembers {
         return {QEL_TEST_NAMED(ARRAY_TYPE, bound_1), QEL_TEST_NAMED(ARRAY_TYPE, bound_2),
                 QEL_TEST_NAMED(ARRAY_TYPE, value_type), QEL_TEST_NAMED(ARRAY_TYPE, uniqueness),
                 QEL_TEST_NAMED(ARRAY_TYPE, are_optional)};
     }},
    {"DOCUMENT_CONTENT",
     [](QelEntity* e) -> NamedMembers {
         return {QEL_TEST_NAMED(DOCUMENT_CONTENT, dictionary_definition),
                 QEL_TEST_NAMED(DOCUMENT_CONTENT, used_protocol), QEL_TEST_NAMED(DOCUMENT_CONTENT, content),
                 QEL_TEST_NAMED(DOCUMENT_CONTENT, revision)};
     }},
    {"A6_ILLUSTRATION",
     [](QelEntity* e) -> NamedMembers {
         return {QEL_TEST_NAMED(A6_ILLUSTRATION, used_protocol), QEL_TEST_NAMED(A6_ILLUSTRATION, content),
                 QEL_TEST_NAMED(A6_ILLUSTRATION, code), QEL_TEST_NAMED(A6_ILLUSTRATION, kind_of_content),
                 QEL_TEST_NAMED(A6_ILLUSTRATION, width), QEL_TEST_NAMED(A6_ILLUSTRATION, height),
                 QEL_TEST_NAMED(A6_ILLUSTRATION, belongs_to)};
     }},
    {"FUNCTIONAL_MODEL_CLASS",
     [](QelEntity* e) -> NamedMembers {
         return {QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, identified_by),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, time_stamps),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, revision),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, names),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, definition),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, source_doc_of_definition),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, note),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, remark),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, its_superclass),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, described_by),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, defined_types),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, referenced_classes),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, referenced_properties),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, referenced_data_types),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, referenced_tables),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, referenced_documents),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, created_view),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, v_c_v_range),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_properties_from_view),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_types_from_view),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_tables_from_view),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_documents_from_view),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, case_of),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_properties_from_models),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_types_from_models),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_tables_from_models),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, imported_documents_from_models),
                 QEL_TEST_NAMED(FUNCTIONAL_MODEL_CLASS, associated_items)};
     }},
};
#undef QEL_TEST_NAMED

TEST(LoadRegistration, NameListEntriesAreTheNamedMembers) {
    for (const MemberTableCase& c : kMemberTableCases) {
        SCOPED_TRACE(c.entity);
        const Record* r = AtLoad(c.entity);
        ASSERT_NE(nullptr, r);
        qel_test::EntityPtr entity(Find(c.entity)->CreateInstance());
        ASSERT_NE(nullptr, entity);
        const NamedMembers members = c.members(entity.get());
        ASSERT_EQ(members.size(), r->memberNames.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(members[i].first, r->memberNames[i]) << "entry " << i;
            EXPECT_EQ(members[i].second, entity->GetMember(static_cast<int>(i)))
                << "entry " << i << " (" << members[i].first << ") is not that data member";
        }
    }
}

}  // namespace
}  // namespace regtest
