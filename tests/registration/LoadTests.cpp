// What loading the library registered: the 217 types in schema order with their records, the schema's worked
// rows, the totals, the invariants that tie the lists together, and the member tables the name lists describe.

#include "RegistrationSupport.h"

#include <algorithm>
#include <functional>
#include <iterator>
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

// What the tests expect of one class, taken from the class itself rather than from the registry,
// so that the two can be held against each other.
struct ClassInfo {
    const char* name;
    QelEntityRuntimeType::Creator creator;
    // Size of the complete class, used as the upper bound for the addresses of an instance's
    // members.
    std::size_t size;
};
// Taken in a function body: on Windows a constant initialiser would get the address of the executable's import
// stub for a function of the DLL, not the function's own address, which the DLL registered.
template <class T>
QelEntityRuntimeType::Creator CreatorOf() {
    return &qel_test::Open<T>::New;
}

// In schema order, as the catalogue lists them.
const std::vector<ClassInfo>& Classes() {
    // Each catalogue row expands through the macro into the class's name as a string, its creator
    // and its size. Entry k therefore follows the catalogue's row order, and the tests rely on
    // that when they index this list and the registry's records with the same k. The list is built
    // on the first call and kept.
    static const std::vector<ClassInfo> classes = {
#define QEL_CATALOGUE_ENTITY(N) {#N, CreatorOf<plib::N>(), sizeof(plib::N)},
#include "schema/SchemaCatalogue.inc"
    };
    return classes;
}

// Searches the snapshot, not the live registry, and gives null for an unknown name. The result
// points into kAtLoad and stays valid as long as that does.
const Record* AtLoad(const std::string& entityName) {
    for (const Record& r : kAtLoad.records) {
        if (r.entityName == entityName) return &r;
    }
    return nullptr;
}

bool Contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Checks each record by position, so a type registered out of turn fails even if its contents are
// right. The numbers run without gaps: position 0 has 3546 and position 216 has 3546 + 216 = 3762.
TEST(LoadRegistration, AllTypesInSchemaOrderUnderTheirNames) {
    // Fatal, because the loop indexes the records up to kTypeCount.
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
        // This lookup goes to the live registry, where another test may have replaced the object
        // since the load. That is why a fresh record is compared with the snapshot below, and not
        // a pointer.
        const QelEntityRuntimeType* found = Registry()->GetEntityRuntimeType(expected.name, kSchema);
        ASSERT_NE(nullptr, found) << "not found under its bare name and the schema name";
        EXPECT_TRUE(Record(*found) == r);
    }
    EXPECT_EQ("A6_ILLUSTRATION", kAtLoad.records.front().entityName);
    EXPECT_EQ(3546, kAtLoad.records.front().typeNumber);
    EXPECT_EQ("WEEK_OF_YEAR_AND_DAY_DATE", kAtLoad.records.back().entityName);
    EXPECT_EQ(3762, kAtLoad.records.back().typeNumber);
}

// The worked schema order, held against the registry and against the catalogue the other tests take their
// classes from.
TEST(LoadRegistration, RegistryAndCatalogueFollowTheWorkedSchemaOrder) {
    Names registered;
    for (const Record& r : kAtLoad.records) registered.push_back(r.entityName);
    EXPECT_EQ(qel_test::SchemaOrder(), registered);
    // Ties the array that the other tests index to the same worked order, so that a mistake in
    // either cannot pass unnoticed.
    EXPECT_EQ(qel_test::SchemaOrder(), Names(std::begin(kSchemaOrder), std::end(kSchemaOrder)));
}

// The first list is taken by value and extended, so the caller's own list is left as it was.
Names Join(Names front, const Names& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// The rows give bare names and leave out the root entry, so the expected lists are built by
// qualifying the names and putting the root in front of the ancestors. Attribute names are
// compared bare, explicit ones before inverse ones.
TEST(LoadRegistration, WorkedRows) {
    for (const qel_test::WorkedRegistration& row : qel_test::WorkedRegistrations()) {
        SCOPED_TRACE(row.entity);
        const Record* r = AtLoad(row.entity);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(row.typeNumber, r->typeNumber);
        EXPECT_EQ(row.nofExplicit, r->nofExplicit);
        EXPECT_EQ(row.nofInverse, r->nofInverse);
        EXPECT_EQ(row.externalMappingStartIndex, r->externalMappingStartIndex);
        EXPECT_EQ(Join({kRoot}, QualifiedAll(row.ancestors)), r->superClasses);
        EXPECT_EQ(QualifiedAll(row.descendants), r->subClasses);
        EXPECT_EQ(Join(row.explicitNames, row.inverseNames), r->memberNames);
    }
}

// Siblings go by name bucket, not schema order; a descendant reached twice stands at its first place.
TEST(LoadRegistration, WorkedSubtypeLists) {
    for (const qel_test::WorkedSubtypes& c : qel_test::WorkedSubtypeLists()) {
        // Rows without descendants are passed over here; empty subtype lists are counted in the
        // Totals test.
        if (c.descendants.empty()) continue;
        SCOPED_TRACE(c.entity);
        const Record* r = AtLoad(c.entity);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(QualifiedAll(c.descendants), r->subClasses);
    }
}

// A subtype that redeclares nothing starts with its supertype's whole explicit group.
TEST(LoadRegistration, InheritedNamesComeFirst) {
    const Record* det = AtLoad("PROPERTY_DET");
    const Record* dependent = AtLoad("DEPENDENT_P_DET");
    ASSERT_NE(nullptr, det);
    ASSERT_NE(nullptr, dependent);
    EXPECT_EQ(Join(det->memberNames, {"depends_on"}), dependent->memberNames);
    // Fifteen explicit names and no inverse ones mean that fourteen come from PROPERTY_DET and the
    // last is depends_on.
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
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the commas. The one-element sets below have no
    // commas and do without.
    EXPECT_EQ((std::set<std::string>{"COMPONENT_CLASS_CASE_OF", "FEATURE_CLASS_CASE_OF", "MATERIAL_CLASS_CASE_OF"}),
              superHolders);
    EXPECT_EQ(29u, longestSub);
    EXPECT_EQ(std::set<std::string>{"DICTIONARY_ELEMENT"}, subHolders);
    EXPECT_EQ(33u, longestNames);
    EXPECT_EQ(std::set<std::string>{"FM_CLASS_VIEW_OF"}, namesHolders);
    const Record* fm = AtLoad("FM_CLASS_VIEW_OF");
    ASSERT_NE(nullptr, fm);
    EXPECT_EQ(32, fm->nofExplicit);
    // 32 explicit names and 1 inverse name make up the 33 entries.
    EXPECT_EQ(1, fm->nofInverse);
}

// The sums catch a lost or added entry in types that no worked row covers. They also have to agree
// with each other: 1099 explicit and 63 inverse names give 1162, and ancestors and descendants
// both come to 352 because each pair is counted once from either side.
TEST(LoadRegistration, Totals) {
    int ancestors = 0, descendants = 0, names = 0, explicitNames = 0, inverseNames = 0;
    int emptySubtypeLists = 0, roots = 0;
    std::set<std::string> distinct, withoutAttributes;
    for (const Record& r : kAtLoad.records) {
        // One is taken off for the root entry. The cast comes before the subtraction, so an empty
        // list would count as -1 instead of wrapping round as an unsigned size.
        ancestors += static_cast<int>(r.superClasses.size()) - 1;
        descendants += static_cast<int>(r.subClasses.size());
        names += static_cast<int>(r.memberNames.size());
        explicitNames += r.nofExplicit;
        inverseNames += r.nofInverse;
        emptySubtypeLists += r.subClasses.empty() ? 1 : 0;
        // A supertype list of length 1 has just the root entry, which marks a type without a
        // supertype in the schema.
        roots += r.superClasses.size() == 1 ? 1 : 0;
        // A name used by several types goes in once, so 1162 entries shrink to 290 distinct names.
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
        // insert reports false when the name is already in the set, which is how a repeat is
        // found.
        if (!seen.insert(name).second) return ::testing::AssertionFailure() << name << " twice";
    }
    return ::testing::AssertionSuccess();
}

TEST(LoadRegistration, ListsAreWellFormed) {
    std::set<std::string> registered;
    // All names are gathered before any list is checked, because a list may mention a type that is
    // registered later than its owner.
    for (const Record& r : kAtLoad.records) registered.insert(Qualified(r.entityName));
    for (const Record& r : kAtLoad.records) {
        SCOPED_TRACE(r.entityName);
        const std::string own = Qualified(r.entityName);
        // Fatal, since front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(r.superClasses.empty());
        EXPECT_EQ(kRoot, r.superClasses.front());
        EXPECT_TRUE(WellFormed(r.superClasses, own)) << "supertype list";
        EXPECT_TRUE(WellFormed(r.subClasses, own)) << "subtype list";
        EXPECT_TRUE(WellFormed(r.memberNames, r.entityName)) << "attribute-name list";
        // Starts at 1 because entry 0 is the root entry, which was checked above and is not looked
        // up as a schema type.
        for (std::size_t i = 1; i < r.superClasses.size(); ++i) {
            EXPECT_EQ(1u, registered.count(r.superClasses[i])) << r.superClasses[i];
        }
        for (const std::string& sub : r.subClasses) EXPECT_EQ(1u, registered.count(sub)) << sub;
        EXPECT_EQ(r.nofExplicit + r.nofInverse, static_cast<int>(r.memberNames.size()));
        EXPECT_LE(0, r.externalMappingStartIndex);
        // The index may equal the number of explicit names but not exceed it: with 15 explicit
        // names, 0 to 15 are accepted.
        EXPECT_LE(r.externalMappingStartIndex, r.nofExplicit);
    }
}

// A stands in B's subtype list exactly when B stands in A's supertype list.
TEST(LoadRegistration, SubtypeAndSupertypeListsMirrorEachOther) {
    std::map<std::string, const Record*> byQualified;
    // Stores pointers into the snapshot, whose records do not change while the tests run.
    for (const Record& r : kAtLoad.records) byQualified[Qualified(r.entityName)] = &r;
    int pairs = 0;
    for (const Record& b : kAtLoad.records) {
        const std::string qb = Qualified(b.entityName);
        for (const std::string& a : b.subClasses) {
            // Has to precede the lookup with operator[], which would insert a null pointer for an
            // unknown name and have it dereferenced on the next line.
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
    // Counted in the subtype direction only. The fixed number also keeps the test from passing on
    // empty lists, where neither loop would check anything.
    EXPECT_EQ(352, pairs);
}

// Both orders list a type after everything it lists itself: an ancestor after its own ancestors, a descendant
// after its own descendants.
TEST(LoadRegistration, ListedTypesComeAfterTheirOwnLists) {
    std::map<std::string, const Record*> byQualified;
    for (const Record& r : kAtLoad.records) byQualified[Qualified(r.entityName)] = &r;
    // Yields the list's length for a name that is not there. That is larger than any valid p, so a
    // missing ancestor or descendant fails the same comparison as a misplaced one.
    auto position = [](const Names& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) - list.begin();
    };
    for (const Record& x : kAtLoad.records) {
        SCOPED_TRACE(x.entityName);
        for (std::size_t p = 1; p < x.superClasses.size(); ++p) {
            const Record* ancestor = byQualified[x.superClasses[p]];
            // operator[] gives a null entry for an unknown name, and this check stops the test
            // before it is used.
            ASSERT_NE(nullptr, ancestor);
            for (std::size_t i = 1; i < ancestor->superClasses.size(); ++i) {
                // If the list is root, P, Q and Q itself lists P, then Q is at p = 2 and P at
                // position 1, which is less than 2 and passes. With P and Q swapped, p is 1 and P
                // is at 2, which fails.
                EXPECT_LT(position(x.superClasses, ancestor->superClasses[i]), static_cast<std::ptrdiff_t>(p))
                    << ancestor->superClasses[i] << " should precede " << x.superClasses[p];
            }
        }
        for (std::size_t p = 0; p < x.subClasses.size(); ++p) {
            const Record* descendant = byQualified[x.subClasses[p]];
            ASSERT_NE(nullptr, descendant);
            // Subtype lists have no root entry, so this side runs from the first element.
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
        // dynamic_cast to void* gives the start of the most derived object. The base pointer
        // itself may point somewhere inside the instance, and the range measured with the full
        // class size would then be shifted.
        const auto* begin = static_cast<const char*>(dynamic_cast<void*>(entity.get()));
        const auto* end = begin + Classes()[k].size;
        // Explicit and inverse members share one table, so its length is the sum of both counts.
        const int count = type->GetNofExplicitMembers() + type->GetNofInverseMembers();
        std::set<const QelAttribute*> seen;
        for (int i = 0; i < count; ++i) {
            const QelAttribute* member = entity->GetMember(i);
            ASSERT_NE(nullptr, member) << "entry " << i;
            const auto* at = reinterpret_cast<const char*>(member);
            // The standard library's comparison objects give a total order even for pointers into
            // unrelated objects, where the built-in operators promise nothing. The range includes
            // its start and excludes its end.
            EXPECT_TRUE(std::less_equal<const char*>()(begin, at) && std::less<const char*>()(at, end))
                << "entry " << i << " lies outside the instance";
            EXPECT_TRUE(seen.insert(member).second) << "entry " << i << " repeats an earlier one";
        }
        // Valid indexes run from 0 to count - 1, so asking for entry count must give null.
        EXPECT_EQ(nullptr, entity->GetMember(count));
    }
}

// Entry i of a name list is the data member of that name, the class's own where it redeclares one.
#define QEL_TEST_NAMED(Class, member)                                                                        \
    {                                                                                                        \
        #member, static_cast<QelAttribute*>(&(dynamic_cast<plib::Class*>(e)->*QEL_MEMBER(plib::Class, member))) \
    }
using NamedMembers = std::vector<std::pair<std::string, QelAttribute*>>;
// Pairs an entity name with a function that lists, for a given instance, the expected members in
// table order. Lambdas without captures convert to the plain function pointer, which is why the
// instance comes in as a parameter.
struct MemberTableCase {
    const char* entity;
    NamedMembers (*members)(QelEntity* e);
};

// The order inside each case is part of the expectation, since position i is compared with entry
// i. Adding a case takes the registered name and the class's complete list, because the lengths
// have to match as well.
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
         // These are the 7 names that the creation test counts for the first registered type.
         return {QEL_TEST_NAMED(A6_ILLUSTRATION, used_protocol), QEL_TEST_NAMED(A6_ILLUSTRATION, content),
                 QEL_TEST_NAMED(A6_ILLUSTRATION, code), QEL_TEST_NAMED(A6_ILLUSTRATION, kind_of_content),
                 QEL_TEST_NAMED(A6_ILLUSTRATION, width), QEL_TEST_NAMED(A6_ILLUSTRATION, height),
                 QEL_TEST_NAMED(A6_ILLUSTRATION, belongs_to)};
     }},
    {"FUNCTIONAL_MODEL_CLASS",
     [](QelEntity* e) -> NamedMembers {
         // The longest case here, with 28 entries.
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

// Checks names and addresses separately: the names against the list taken at load, the addresses
// against a new instance's table. Two entries swapped in the table alone would pass the name check
// and fail the address check.
TEST(LoadRegistration, NameListEntriesAreTheNamedMembers) {
    for (const MemberTableCase& c : kMemberTableCases) {
        SCOPED_TRACE(c.entity);
        const Record* r = AtLoad(c.entity);
        ASSERT_NE(nullptr, r);
        qel_test::EntityPtr entity(Find(c.entity)->CreateInstance());
        ASSERT_NE(nullptr, entity);
        // The pointers refer to members of this one instance, so they can be compared only with
        // its own table and only while it is alive.
        const NamedMembers members = c.members(entity.get());
        // Fatal, because the loop uses the same index for both lists.
        ASSERT_EQ(members.size(), r->memberNames.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(members[i].first, r->memberNames[i]) << "entry " << i;
            // Both sides are pointers to the attribute base type, so equal values mean the same
            // attribute object, not merely one with equal contents.
            EXPECT_EQ(members[i].second, entity->GetMember(static_cast<int>(i)))
                << "entry " << i << " (" << members[i].first << ") is not that data member";
        }
    }
}

}  // namespace
}  // namespace regtest
