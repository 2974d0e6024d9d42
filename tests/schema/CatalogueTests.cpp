// Every entity class of the schema, driven by the registry and held against the schema file's facts: the
// member table of each class and of each of its parts, kinds, run-time conversions, Accept, copies.

#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace schema_test {
namespace {

using QEL_BASE::QelEntityRuntimeType;

const QelEntityRuntimeType* RegisteredType(const std::string& name) {
    return QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(name, kSchema);
}

int MemberCount(const std::string& name) {
    const QelEntityRuntimeType* type = RegisteredType(name);
    return type ? static_cast<int>(type->GetMemberNames().size()) : 0;
}

const char* Start(QelEntity* entity) { return static_cast<const char*>(dynamic_cast<const void*>(entity)); }

bool Inside(const void* address, const void* start, std::size_t size) {
    const char* a = static_cast<const char*>(address);
    const char* s = static_cast<const char*>(start);
    return a >= s && a < s + size;
}

// The class itself first, then its ancestors: every part whose member table the object holds.
std::vector<std::string> Parts(const std::string& name) {
    std::vector<std::string> parts = {name};
    for (const std::string& ancestor : Entity(name).ancestors) parts.push_back(ancestor);
    return parts;
}

// Overrides every visit operation, so that it sees which one Accept calls.
class RecordingVisitor : public plib::EXPRESS_CLASSES_PLIB_Visitor {
public:
#define QEL_CATALOGUE_ENTITY(Name) \
    void Visit##Name(plib::Name* entity) override { calls.emplace_back(#Name, entity); }
#include "schema/SchemaCatalogue.inc"

    std::vector<std::pair<std::string, QelEntity*>> calls;
};

class ForeignVisitor : public QEL_BASE::QelEntityVisitor {};

TEST(Catalogue, RegistryHoldsEverySchemaClassOnce) {
    std::multiset<std::string> registered;
    for (const QelEntityRuntimeType* type : QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes()) {
        if (type->GetSchemaName() == kSchema) registered.insert(type->GetEntityName());
    }
    std::multiset<std::string> classes;
    for (const EntityClass& c : EntityClasses()) classes.insert(c.name);
    EXPECT_EQ(217u, classes.size());
    EXPECT_EQ(classes, registered);
}

TEST(Catalogue, SevenClassesHaveNoAttributes) {
    std::set<std::string> without;
    for (const EntityClass& c : EntityClasses()) {
        if (MemberCount(c.name) == 0) without.insert(c.name);
    }
    const std::set<std::string> expected = {"A_POSTERIORI_SEMANTIC_RELATIONSHIP", "COMPLEX_TYPE", "DATA_TYPE", "DOCUMENT",
                                            "GRAPHICS", "NULL_VALUE", "UNCONTROLLED_ENTITY_INSTANCE_VALUE"};
    EXPECT_EQ(expected, without);
    // No member table: GetMember(int) is QelEntity's, which has no entry.
    for (const std::string& name : without) {
        EntityPtr entity(RegisteredType(name)->GetCreator()());
        EXPECT_EQ(nullptr, entity->GetMember(0)) << name;
    }
}

}  // namespace

// Names the class in messages about a parameter.
void PrintTo(const EntityClass* c, std::ostream* os) { *os << c->name; }

namespace {

class EveryClass : public ::testing::TestWithParam<const EntityClass*> {
protected:
    void SetUp() override {
        type = RegisteredType(Class().name);
        ASSERT_NE(nullptr, type) << Class().name << " is not registered";
        ASSERT_NE(nullptr, type->GetCreator());
        names = type->GetMemberNames();
    }

    const EntityClass& Class() const { return *GetParam(); }
    std::string Name() const { return Class().name; }

    // A new instance through the registered creation function.
    EntityPtr Create() const {
        EntityPtr entity(type->GetCreator()());
        EXPECT_NE(nullptr, entity);
        return entity;
    }

    struct Slot {
        std::string part;
        int position;
        std::ptrdiff_t offset;  // from the start of the most derived object
        std::string form;
    };

    // Every entry of every member table of the object.
    static std::vector<Slot> Slots(QelEntity* entity, const std::string& name) {
        std::vector<Slot> slots;
        for (const std::string& part : Parts(name)) {
            const EntityClass* ops = FindEntityClass(part);
            for (int i = 0; i < MemberCount(part); ++i) {
                QelAttribute* attribute = ops->partMember(entity, i);
                if (!attribute) {
                    ADD_FAILURE() << part << " table, entry " << i << " is null";
                    continue;
                }
                slots.push_back({part, i, reinterpret_cast<const char*>(attribute) - Start(entity), attribute->ToString()});
            }
        }
        return slots;
    }

    const QelEntityRuntimeType* type = nullptr;
    std::vector<std::string> names;
};

TEST_P(EveryClass, CreatorMakesAnObjectOfTheClass) {
    EntityPtr entity = Create();
    ASSERT_NE(nullptr, entity);
    EXPECT_TRUE(typeid(*entity) == *Class().type) << typeid(*entity).name();
}

TEST_P(EveryClass, MemberTableHoldsOneObjectOfTheRightKindPerAttribute) {
    const int n = type->GetNofExplicitMembers() + type->GetNofInverseMembers();
    ASSERT_EQ(static_cast<std::size_t>(n), names.size());
    EntityPtr entity = Create();
    EXPECT_EQ(nullptr, entity->GetMember(-1));
    EXPECT_EQ(nullptr, entity->GetMember(n));
    std::set<QelAttribute*> seen;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + names[i]);
        QelAttribute* attribute = entity->GetMember(i);
        ASSERT_NE(nullptr, attribute);
        EXPECT_TRUE(seen.insert(attribute).second) << "shares its object with another entry";
        EXPECT_TRUE(Inside(attribute, Start(entity.get()), Class().size)) << "outside the object";
        const std::string declarer = Declarer(Name(), names[i]);
        ASSERT_NE("", declarer) << "no single declaring class in the schema file";
        const AttributeFacts& facts = *Entity(declarer).Own(names[i]);
        EXPECT_EQ(i >= type->GetNofExplicitMembers(), facts.inverse) << "explicit attributes first, then inverse ones";
        const std::type_info* kind = KindType(facts.kind);
        ASSERT_NE(nullptr, kind);
        EXPECT_TRUE(typeid(*attribute) == *kind) << typeid(*attribute).name();
    }
}

// Each part's table, the object's own included, refers to the object of the most derived class that
// declares the name, taken within the same object: what a wrong target, a hidden ancestor object or a table
// copied from another part would break.
TEST_P(EveryClass, EveryTableEntryIsTheObjectOfTheDeclaringPart) {
    EntityPtr entity = Create();
    QelEntity* e = entity.get();
    for (const std::string& part : Parts(Name())) {
        const EntityClass* ops = FindEntityClass(part);
        ASSERT_NE(nullptr, ops);
        const std::vector<std::string>& partNames = RegisteredType(part)->GetMemberNames();
        const void* partStart = ops->part(e);
        ASSERT_NE(nullptr, partStart);
        const QelAttribute* previousOwn = nullptr;
        for (const AttributeFacts& own : Entity(part).own) {
            SCOPED_TRACE(part + " table, " + own.name);
            int position = -1;
            for (std::size_t i = 0; i < partNames.size(); ++i) {
                if (partNames[i] == own.name) position = static_cast<int>(i);
            }
            ASSERT_NE(-1, position) << "the own attribute has no entry";
            QelAttribute* attribute = ops->partMember(e, position);
            ASSERT_NE(nullptr, attribute);
            EXPECT_TRUE(Inside(attribute, partStart, ops->size)) << "not in the part";
            // Own attribute objects are data members in declaration order.
            if (previousOwn) {
                EXPECT_TRUE(std::less<const void*>()(previousOwn, attribute)) << "out of declaration order";
            }
            previousOwn = attribute;
            for (const std::string& ancestor : Entity(part).ancestors) {
                const EntityClass* above = FindEntityClass(ancestor);
                for (int k = 0; k < MemberCount(ancestor); ++k) {
                    EXPECT_NE(above->partMember(e, k), attribute) << "also entry " << k << " of " << ancestor;
                }
            }
        }
        for (std::size_t i = 0; i < partNames.size(); ++i) {
            const std::string declarer = Declarer(part, partNames[i]);
            if (declarer == part) continue;  // checked above
            SCOPED_TRACE(part + " table, entry " + std::to_string(i) + " " + partNames[i]);
            ASSERT_NE("", declarer);
            const std::vector<std::string>& declarerNames = RegisteredType(declarer)->GetMemberNames();
            int position = -1;
            for (std::size_t k = 0; k < declarerNames.size(); ++k) {
                if (declarerNames[k] == partNames[i]) position = static_cast<int>(k);
            }
            ASSERT_NE(-1, position);
            EXPECT_EQ(FindEntityClass(declarer)->partMember(e, position), ops->partMember(e, static_cast<int>(i)))
                << "not the object of the " << declarer << " part";
        }
    }
}

TEST_P(EveryClass, ConvertsToItsAncestorsAndNoOtherClass) {
    EntityPtr entity = Create();
    const std::set<std::string>& ancestors = Entity(Name()).ancestors;
    for (const EntityClass& other : EntityClasses()) {
        const bool expected = Name() == other.name || ancestors.count(other.name) > 0;
        EXPECT_EQ(expected, other.part(entity.get()) != nullptr) << other.name;
    }
    // The registered supertypes are the same classes.
    std::multiset<std::string> registered(type->GetSuperClasses().begin(), type->GetSuperClasses().end());
    std::multiset<std::string> expected = {"QEL_BASE::QelEntity"};
    for (const std::string& ancestor : ancestors) expected.insert(kSchema + "::" + ancestor);
    EXPECT_EQ(expected, registered);
}

TEST_P(EveryClass, AcceptCallsTheVisitOfTheClassOnly) {
    EntityPtr entity = Create();
    RecordingVisitor recorder;
    entity->Accept(&recorder);
    const std::vector<std::pair<std::string, QelEntity*>> expected = {{Name(), entity.get()}};
    EXPECT_EQ(expected, recorder.calls);

    // The visitor's own operation logs, with the instance's QelEntity part; null and foreign visitors do nothing.
    LogCapture log;
    plib::EXPRESS_CLASSES_PLIB_Visitor plain;
    entity->Accept(&plain);
    entity->Accept(nullptr);
    ForeignVisitor foreign;
    entity->Accept(&foreign);
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ(entity.get(), log.entries[0].entity);
    EXPECT_EQ(kNotImplemented, log.entries[0].message);
    EXPECT_EQ(1, log.entries[0].level);
}

// A copy's tables refer into the copy, at the same places as the source's do, and its objects hold the
// source's values after the source is gone: a part left out of the copy would be default-built and lose them.
TEST_P(EveryClass, CopySharesNothingWithTheSource) {
    EntityPtr source = Create();
    FillValues(source.get(), Name());
    const std::vector<Slot> before = Slots(source.get(), Name());

    EntityPtr copy(Class().copy(source.get()));
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(typeid(*copy) == *Class().type);
    source.reset();

    const std::vector<Slot> after = Slots(copy.get(), Name());
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].part + " table, entry " + std::to_string(before[i].position));
        EXPECT_EQ(before[i].offset, after[i].offset);
        EXPECT_EQ(before[i].form, after[i].form);
    }
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        EXPECT_TRUE(Inside(copy->GetMember(i), Start(copy.get()), Class().size)) << i;
    }
}

// Assignment leaves every table of the target as it was and copies the values into the target's objects.
TEST_P(EveryClass, AssignmentCopiesValuesAndKeepsTheTargetsTables) {
    EntityPtr source = Create();
    FillValues(source.get(), Name());
    const std::vector<Slot> wanted = Slots(source.get(), Name());

    EntityPtr target = Create();
    std::vector<QelAttribute*> targetObjects;
    for (const std::string& part : Parts(Name())) {
        for (int i = 0; i < MemberCount(part); ++i) targetObjects.push_back(FindEntityClass(part)->partMember(target.get(), i));
    }
    Class().assign(target.get(), source.get());
    source.reset();

    const std::vector<Slot> got = Slots(target.get(), Name());
    ASSERT_EQ(wanted.size(), got.size());
    ASSERT_EQ(wanted.size(), targetObjects.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i].part + " table, entry " + std::to_string(wanted[i].position));
        EXPECT_EQ(reinterpret_cast<const char*>(targetObjects[i]) - Start(target.get()), got[i].offset);
        EXPECT_EQ(wanted[i].form, got[i].form);
    }
}

std::vector<const EntityClass*> AllClasses() {
    std::vector<const EntityClass*> all;
    for (const EntityClass& c : EntityClasses()) all.push_back(&c);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Schema, EveryClass, ::testing::ValuesIn(AllClasses()),
                         [](const ::testing::TestParamInfo<const EntityClass*>& info) { return info.param->name; });

}  // namespace
}  // namespace schema_test
