// Inverse relation resolution on small populations, each showing one case: which forward attribute object is
// read, which targets count, and in which order the links arrive.

#include "ResolutionSupport.h"

#include "support/SchemaAccess.h"

#include <ostream>
#include <string>
#include <vector>

namespace restest {
namespace {

// ---- One referrer #2 and one target #1 ----

enum class State { Set, Omitted, NotProvided };

// One row of the table: #1 of type target, #2 of type referrer, and one attribute object of #2
// that is given the links. With an empty expected map the row states that the reference must leave
// every inverse aggregate of both instances empty.
struct OneReference {
    const char* name;
    const char* target;    // type of #1
    const char* referrer;  // type of #2
    // Looked up by name when part is null. With part set, the name tells the reader which
    // attribute is meant and takes no part in the lookup.
    const char* attribute;
    // The attribute object to set when it is not the one the referrer's own type sees under that name.
    QelAttribute* (*part)(QelEntity* referrer);
    // A single attribute takes the first number and ignores the rest; an empty list would make
    // numbers.at(0) throw. An aggregate gets a link per number, repeats included. Row {1, 99, 2,
    // 1} on described_by expects {2, 2}: both 1s reach the PROPERTY_BSU, 99 names no instance, and
    // 2 is the CLASS itself, which is no PROPERTY_BSU.
    std::vector<int> numbers;
    State state;
    // The key is {entity number, member position} and the value lists the referring numbers, so
    // {{{1, 5}, {2}}} reads as: position 5 of #1 holds one link, to #2.
    InverseState expected;
};

// Reaches the identified_by object that belongs to the DICTIONARY_ELEMENT part of a CLASS. Lookup
// by name yields a different object, the one the CLASS type itself sees, so a pointer to member is
// needed. The reference cast throws std::bad_cast if the row's referrer is not a CLASS.
QelAttribute* DictionaryElementIdentifiedBy(QelEntity* e) {
    return &(dynamic_cast<plib::CLASS&>(*e).*QEL_MEMBER(plib::DICTIONARY_ELEMENT, identified_by));
}
QelAttribute* ContentItemDictionaryDefinition(QelEntity* e) {
    return &(dynamic_cast<plib::DOCUMENT_CONTENT&>(*e).*QEL_MEMBER(plib::CONTENT_ITEM, dictionary_definition));
}
// Together with the CONTENT_ITEM part above and the object found by name, this makes three
// distinct dictionary_definition objects in one DOCUMENT_CONTENT. The rows expect a link in
// referenced_by from the one found by name and nothing from the other two.
QelAttribute* ClassBsuRelatedContentDictionaryDefinition(QelEntity* e) {
    auto& content = dynamic_cast<plib::DOCUMENT_CONTENT&>(*e);
    return &(content.*QEL_MEMBER(plib::CLASS_BSU_RELATED_CONTENT, dictionary_definition));
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const OneReference& c, std::ostream* os) { *os << c.name; }

// Each row runs on a new fixture object and so on an empty population, which is why all rows can
// reuse the numbers 1 and 2.
class OneReferenceTest : public PopulationTest, public ::testing::WithParamInterface<OneReference> {};

TEST_P(OneReferenceTest, FeedsExactlyTheExpectedInverse) {
    const OneReference& c = GetParam();
    Create(c.target, 1);
    QelEntity* referrer = Create(c.referrer, 2);
    QelAttribute* forward = c.part ? c.part(referrer) : Member(referrer, c.attribute);
    SetLinks(forward, c.numbers);
    // The value stays behind the flag, so that reading past the flag would show.
    if (c.state == State::Omitted) forward->SetOmitted(true);
    // For an aggregate such as described_by the flag goes on the aggregate as a whole, while its
    // element still holds a link to #1.
    if (c.state == State::NotProvided) forward->SetNotProvided(true);

    Resolve();
    // Comparing the whole map also catches a link that lands in a second inverse or on #2, not
    // just one missing from the expected place.
    EXPECT_EQ(c.expected, NonEmptyInverses());
}

// Positions of the inverse attributes: CLASS_BSU definition 3, referenced_by 4, subclasses 5,
// added_visible_properties 6, added_visible_data_types 7; PROPERTY_BSU describes_classes 5;
// EXTERNAL_CONTENT content_of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneReferenceTest,
    ::testing::Values(
        OneReference{"ClassSuperclass", "CLASS_BSU", "CLASS", "its_superclass", nullptr, {1}, State::Set,
                     {{{1, 5}, {2}}}},
        OneReference{"ItemClassHandledOnce", "CLASS_BSU", "ITEM_CLASS", "its_superclass", nullptr, {1},
                     State::Set, {{{1, 5}, {2}}}},
        OneReference{"SubtypeOfTargetCounts", "CLASS_BSU", "CLASS", "identified_by", nullptr, {1}, State::Set,
                     {{{1, 3}, {2}}}},
        OneReference{"UnrelatedTargetIgnored", "PROPERTY_BSU", "CLASS", "its_superclass", nullptr, {1},
                     State::Set, {}},
        OneReference{"DanglingNumberIgnored", "CLASS_BSU", "CLASS", "its_superclass", nullptr, {99}, State::Set,
                     {}},
        OneReference{"OmittedIgnored", "CLASS_BSU", "CLASS", "its_superclass", nullptr, {1}, State::Omitted, {}},
        OneReference{"NotProvidedIgnored", "CLASS_BSU", "CLASS", "its_superclass", nullptr, {1},
                     State::NotProvided, {}},
        OneReference{"OmittedAggregateIgnored", "PROPERTY_BSU", "CLASS", "described_by", nullptr, {1},
                     State::Omitted, {}},
        OneReference{"NotProvidedAggregateIgnored", "PROPERTY_BSU", "CLASS", "described_by", nullptr, {1},
                     State::NotProvided, {}},
        OneReference{"AggregateRepeatGivesTwoLinks", "PROPERTY_BSU", "CLASS", "described_by", nullptr,
                     {1, 99, 2, 1}, State::Set, {{{1, 5}, {2, 2}}}},
        OneReference{"ClassDoesNotReadItsDictionaryElementPart", "CLASS_BSU", "CLASS", "identified_by",
                     &DictionaryElementIdentifiedBy, {1}, State::Set, {}},
        OneReference{"DataTypeNameScope", "CLASS_BSU", "DATA_TYPE_BSU", "name_scope", nullptr, {1}, State::Set,
                     {{{1, 7}, {2}}}},
        OneReference{"PropertyNameScope", "CLASS_BSU", "PROPERTY_BSU", "name_scope", nullptr, {1}, State::Set,
                     {{{1, 6}, {2}}}},
        OneReference{"DocumentNameScopeFeedsNothing", "CLASS_BSU", "DOCUMENT_BSU", "name_scope", nullptr, {1},
                     State::Set, {}},
        OneReference{"TableNameScopeFeedsNothing", "CLASS_BSU", "TABLE_BSU", "name_scope", nullptr, {1},
                     State::Set, {}},
        OneReference{"DocumentContentOwnDefinition", "CLASS_BSU", "DOCUMENT_CONTENT", "dictionary_definition",
                     nullptr, {1}, State::Set, {{{1, 4}, {2}}}},
        OneReference{"DocumentContentContentItemPartNotRead", "CLASS_BSU", "DOCUMENT_CONTENT",
                     "dictionary_definition", &ContentItemDictionaryDefinition, {1}, State::Set, {}},
        OneReference{"DocumentContentRelatedContentPartNotRead", "CLASS_BSU", "DOCUMENT_CONTENT",
                     "dictionary_definition", &ClassBsuRelatedContentDictionaryDefinition, {1}, State::Set, {}},
        OneReference{"DocumentContentContent", "EXTERNAL_CONTENT", "DOCUMENT_CONTENT", "content", nullptr, {1},
                     State::Set, {{{1, 1}, {2}}}}),
    [](const ::testing::TestParamInfo<OneReference>& info) { return std::string(info.param.name); });

// ---- Order across blocks: the referrer of the later block is created first, with the smaller number ----

struct Referrer {
    const char* type;
    const char* attribute;
};

// Two referrers of different types that feed the same inverse aggregate of #1, so the sequence of
// their links shows which type was processed first.
struct BlockOrder {
    const char* name;
    const char* target;
    // Index among all members of the target, explicit ones counted first, as in the keys of
    // InverseState.
    int inversePosition;
    Referrer early;  // its block runs first
    Referrer late;
};

void PrintTo(const BlockOrder& c, std::ostream* os) { *os << c.name; }

class BlockOrderTest : public PopulationTest, public ::testing::WithParamInterface<BlockOrder> {};

TEST_P(BlockOrderTest, EarlierBlockLinksFirst) {
    const BlockOrder& c = GetParam();
    Create(c.target, 1);
    // The late referrer takes number 2 and is created before #3, so following either creation
    // order or entity numbers would give {2, 3} instead of the expected {3, 2}.
    SetLinks(Member(Create(c.late.type, 2), c.late.attribute), {1});
    SetLinks(Member(Create(c.early.type, 3), c.early.attribute), {1});

    Resolve();
    EXPECT_EQ((InverseState{{{1, c.inversePosition}, {3, 2}}}), NonEmptyInverses());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockOrderTest,
    ::testing::Values(
        BlockOrder{"MaterialClassCaseOfBeforeClass", "CLASS_BSU", 3, {"MATERIAL_CLASS_CASE_OF", "identified_by"},
                   {"CLASS", "identified_by"}},
        BlockOrder{"DictionaryExternalItemBeforeContentItem", "CLASS_BSU", 4,
                   {"DICTIONARY_EXTERNAL_ITEM", "dictionary_definition"}, {"CONTENT_ITEM", "dictionary_definition"}},
        BlockOrder{"ProgramReferenceBeforeDialogueResource", "EXTERNAL_CONTENT", 1, {"PROGRAM_REFERENCE", "content"},
                   {"DIALOGUE_RESOURCE", "content"}},
        BlockOrder{"RepresentationBeforeDicFViewInstance", "REPRESENTATION_CONTEXT", 2,
                   {"REPRESENTATION", "context_of_items"}, {"DIC_F_VIEW_INSTANCE", "context_of_items"}}),
    [](const ::testing::TestParamInfo<BlockOrder>& info) { return std::string(info.param.name); });

TEST_F(PopulationTest, WithinOneTypeLinksFollowTheInstanceList) {
    Create("CLASS_BSU", 1);
    // The numbers are deliberately unsorted: the result must be {5, 3, 4}, the order of creation,
    // whereas going by entity number would give {3, 4, 5}.
    for (int number : {5, 3, 4}) SetLinks(Member(Create("CLASS", number), "its_superclass"), {1});

    Resolve();
    EXPECT_EQ((InverseState{{{1, 5}, {5, 3, 4}}}), NonEmptyInverses());
}

// ---- Whole passes ----

TEST_F(PopulationTest, SecondPassAppendsEverythingAgainAfterWhatWasThere) {
    QelEntity* bsu = Create("CLASS_BSU", 1);
    // No instance #42 exists. The link shows that a pass neither clears the aggregate nor checks
    // what it already holds, but adds behind it.
    Member(bsu, "subclasses")->AddValue(new QelLink(42));
    SetLinks(Member(Create("CLASS", 2), "its_superclass"), {1});
    QelEntity* third = Create("CLASS", 3);
    SetLinks(Member(third, "its_superclass"), {1});
    // #3 now refers to #1 through two attributes, which feed two separate inverses: identified_by
    // the one at position 3, its_superclass the one at position 5.
    SetLinks(Member(third, "identified_by"), {1});

    Resolve();
    EXPECT_EQ((InverseState{{{1, 3}, {3}}, {{1, 5}, {42, 2, 3}}}), NonEmptyInverses());
    Resolve();
    // Nothing is deduplicated: {42, 2, 3} gains a further 2, 3. Code that needs each link once has
    // to resolve a population once.
    EXPECT_EQ((InverseState{{{1, 3}, {3, 3}}, {{1, 5}, {42, 2, 3, 2, 3}}}), NonEmptyInverses());
}

TEST_F(PopulationTest, OnlyTheGivenPopulationIsResolved) {
    Create("CLASS_BSU", 1);
    SetLinks(Member(Create("CLASS", 2), "its_superclass"), {1});
    SetLinks(Member(Create("CLASS", 3), "its_superclass"), {7});  // #7 lives in another population only

    QelObjectAdmin empty;
    // The fixture's population holds a reference from #2 that would resolve, so its empty inverses
    // show that instances are taken from the admin passed in, not from everything that exists.
    m_utility->ResolveInverseRelations(&empty);
    EXPECT_EQ(InverseState{}, NonEmptyInverses()) << "an empty population does nothing";

    QelObjectAdmin other;
    // Same number and a fitting type for the link held by #3, so the owning population is all that
    // keeps them apart.
    QelEntity* foreign = other.CreateEntity("CLASS_BSU", kSchema, 7);
    Resolve();
    EXPECT_EQ((InverseState{{{1, 5}, {2}}}), NonEmptyInverses());
    // Checked separately because NonEmptyInverses covers just the instances made through the
    // fixture's Create.
    EXPECT_EQ(std::vector<int>{}, Links(Member(foreign, "subclasses")));
}

TEST_F(PopulationTest, NullAdminDoesNothing) {
    Create("CLASS_BSU", 1);
    // A reference that would otherwise resolve, so that the empty result below has something to
    // prove.
    SetLinks(Member(Create("CLASS", 2), "its_superclass"), {1});
    EXPECT_NO_THROW(m_utility->ResolveInverseRelations(nullptr));
    EXPECT_EQ(InverseState{}, NonEmptyInverses());
}

// An assigned instance refers from its own number, through a supertype's assignment too.
TEST_F(PopulationTest, AssignedInstancesReferFromTheirOwnNumbers) {
    Create("CLASS_BSU", 1);
    QelEntity* a = Create("CLASS", 2);
    QelEntity* b = Create("CLASS", 3);
    QelEntity* item = Create("ITEM_CLASS", 4);
    SetLinks(Member(b, "its_superclass"), {1});

    // Copies the link to #1 from #3 into #2's own its_superclass object; #2 was never given one
    // directly.
    dynamic_cast<plib::CLASS&>(*a) = dynamic_cast<plib::CLASS&>(*b);
    // The casts select CLASS's assignment although the target is an ITEM_CLASS, so just its CLASS
    // part takes the values.
    dynamic_cast<plib::CLASS&>(*item) = dynamic_cast<plib::CLASS&>(*b);
    Resolve();
    // Had assignment carried the entity number along, #3 would appear in place of 2 and 4.
    EXPECT_EQ((InverseState{{{1, 5}, {2, 3, 4}}}), NonEmptyInverses());
}

}  // namespace
}  // namespace restest
