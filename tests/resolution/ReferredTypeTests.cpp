// Referred instances of several most-derived types met in turn by the same handlers, a host's own subclass of a
// schema class among them: what the pass learns from one referred instance must not decide where another's link
// goes, nor whether it gets one.

#include "ResolutionSupport.h"

#include "support/SchemaAccess.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace restest {
namespace {

// A host's own subclass of a schema class. Its data lies between its CLASS_BSU part and the virtual bases, so the
// inherited inverse aggregates (definition, referenced_by) lie elsewhere in the whole object than in a CLASS_BSU;
// made as a copy of a CLASS_BSU, it answers for CLASS_BSU to the runtime all the same (name, type number, members).
class HostClassBsu : public plib::CLASS_BSU {
public:
    explicit HostClassBsu(const plib::CLASS_BSU& other)
        : QelEntity(other, "CLASS_BSU"), BASIC_SEMANTIC_UNIT(other), CLASS_BSU(other) {}
    double hostData[5] = {};
};

// A host's administration: the schema instances of a QelObjectAdmin, its instance lists included (through its
// id), and host instances under numbers of their own.
class HostAdmin : public QEL_BASE::QelAbstractObjectAdmin {
public:
    explicit HostAdmin(QelObjectAdmin& schema) : m_schema(schema) {}
    unsigned int GetAdminId() override { return m_schema.GetAdminId(); }
    QelEntity* GetEntity(int number) override {
        auto it = m_host.find(number);
        return it != m_host.end() ? it->second.get() : m_schema.GetEntity(number);
    }
    QelEntity* Add(int number, QelEntity* entity) {
        entity->SetEntityNumber(number);
        m_host[number].reset(entity);
        return entity;
    }

private:
    QelObjectAdmin& m_schema;
    std::map<int, qel_test::EntityPtr> m_host;
};

struct Reference {
    const char* attribute;
    std::vector<int> numbers;
};

struct Referrer {
    const char* type;
    std::vector<Reference> references;
};

struct MixedTypes {
    const char* name;
    std::vector<Referrer> referrers;  // numbered from 10 in this order
    InverseState expected;
};

void PrintTo(const MixedTypes& c, std::ostream* os) { *os << c.name; }

class ReferredTypeTest : public PopulationTest, public ::testing::WithParamInterface<MixedTypes> {
protected:
    static constexpr int kHost = 5;
};

TEST_P(ReferredTypeTest, EachReferredInstanceGetsItsOwnTypesAnswer) {
    const MixedTypes& c = GetParam();
    Create("CLASS_BSU", 1);
    Create("PROPERTY_BSU", 2);
    Create("SUPPLIER_BSU", 3);
    Create("ITEM_NAMES", 4);
    Create("CLASS_BSU", 6);
    HostAdmin admin(m_admin);
    QelEntity* host = admin.Add(kHost, new HostClassBsu(dynamic_cast<plib::CLASS_BSU&>(*m_admin.GetEntity(6))));
    ASSERT_EQ("CLASS_BSU", host->GetQelClassName());
    int number = 10;
    for (const Referrer& r : c.referrers) {
        QelEntity* referrer = Create(r.type, number++);
        for (const Reference& reference : r.references)
            SetLinks(Member(referrer, reference.attribute), reference.numbers);
    }

    m_utility->ResolveInverseRelations(&admin);
    InverseState state = NonEmptyInverses();
    for (int i = host->GetNofExplicitMembers(); i < static_cast<int>(host->GetMemberNames().size()); ++i) {
        std::vector<int> links = Links(host->GetMember(i));
        if (!links.empty()) state[{kHost, i}] = links;
    }
    EXPECT_EQ(c.expected, state);
}

// #1 and #6 CLASS_BSU, #2 PROPERTY_BSU, #3 SUPPLIER_BSU, #4 ITEM_NAMES, #5 the host's subclass of CLASS_BSU; #99
// names nothing. Positions of the inverse attributes: CLASS_BSU definition 3, subclasses 5,
// added_visible_properties 6, added_visible_data_types 7; PROPERTY_BSU definition 3, describes_classes 5;
// SUPPLIER_BSU definition 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferredTypeTest,
    ::testing::Values(
        // identified_by feeds BASIC_SEMANTIC_UNIT's definition, which lies at another offset in each type.
        MixedTypes{"SingleAfterUnrelatedSubtypesOfTheTarget",
                   {{"CLASS", {{"identified_by", {4}}}},
                    {"CLASS", {{"identified_by", {1}}}},
                    {"CLASS", {{"identified_by", {99}}}},
                    {"CLASS", {{"identified_by", {3}}}},
                    {"CLASS", {{"identified_by", {5}}}},
                    {"CLASS", {{"identified_by", {2}}}},
                    {"CLASS", {{"identified_by", {6}}}}},
                   {{{1, 3}, {11}}, {{3, 2}, {13}}, {{5, 3}, {14}}, {{2, 3}, {15}}, {{6, 3}, {16}}}},
        MixedTypes{"HostSubclassBeforeItsSchemaClass",
                   {{"CLASS", {{"identified_by", {5}}, {"its_superclass", {5}}}},
                    {"CLASS", {{"identified_by", {1}}, {"its_superclass", {1}}}}},
                   {{{5, 3}, {10}}, {{5, 5}, {10}}, {{1, 3}, {11}}, {{1, 5}, {11}}}},
        // The siblings CLASS_BSU and the host's subclass share the target's base but are not the target.
        MixedTypes{"AggregateMissesAroundHits",
                   {{"CLASS", {{"described_by", {1, 4, 2, 5, 99, 2}}}}},
                   {{{2, 5}, {10, 10}}}},
        MixedTypes{"OneReferredTypeUnderTwoHandlers",
                   {{"CLASS", {{"its_superclass", {1}}, {"identified_by", {6}}}},
                    {"CLASS", {{"identified_by", {1}}, {"its_superclass", {6}}}}},
                   {{{1, 5}, {10}}, {{6, 3}, {10}}, {{1, 3}, {11}}, {{6, 5}, {11}}}},
        MixedTypes{"OneReferredTypeUnderSeveralBlocks",
                   {{"PROPERTY_BSU", {{"name_scope", {1}}}},
                    {"CLASS", {{"its_superclass", {6}}}},
                    {"DATA_TYPE_BSU", {{"name_scope", {5}}}},
                    {"DATA_TYPE_BSU", {{"name_scope", {2}}}}},
                   {{{1, 6}, {10}}, {{6, 5}, {11}}, {{5, 7}, {12}}}}),
    [](const ::testing::TestParamInfo<MixedTypes>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace restest
