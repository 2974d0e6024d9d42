// The in-memory population: creation, lookup, errors, and instance lists per exact type and admin.

#include "TestSupport.h"

#include <functional>
#include <memory>

namespace qeltest {
namespace {

// A creation function that yields nothing. Registered for a type, it lets a test reach the failure
// that comes after the type has been found.
QelEntity* NoInstance() { return nullptr; }

class ObjectAdmin : public ::testing::Test {
protected:
    // Unique names keep the types of one test apart from those of another. The second type names
    // the first as its superclass, which lets the tests tell exact type from subtype.
    void SetUp() override {
        root = UniqueName("ROOT");
        sub = UniqueName("SUB");
        rootType = Register(MakeType(root, &Thing::New, {}, {"name", "ref"}, 2));
        subType = Register(MakeType(sub, &SubThing::New, {root}, {"name", "ref"}, 2));
    }

    std::string root, sub;
    // Not owned by the fixture. A test that registers root again must not use this pointer once
    // the last instance of the old type is gone.
    QelEntityRuntimeType* rootType = nullptr;
    QelEntityRuntimeType* subType = nullptr;
};

TEST_F(ObjectAdmin, CreatesNumbersAndFindsInstances) {
    QelObjectAdmin admin;
    EXPECT_EQ(0u, admin.GetNofEntities());
    QelEntity* entity = admin.CreateEntity(sub, kSchema, 42);
    // Checks the C++ class as well as the name, so the creation function of the subtype must have
    // been the one called.
    ASSERT_NE(nullptr, dynamic_cast<SubThing*>(entity));
    EXPECT_EQ(42, entity->GetEntityNumber());
    EXPECT_EQ(sub, entity->GetQelClassName());
    EXPECT_EQ(entity, admin.GetEntity(42));
    EXPECT_EQ(nullptr, admin.GetEntity(41));
    // Zero is not a valid entity number, and looking it up gives null and no exception.
    EXPECT_EQ(nullptr, admin.GetEntity(0));
    EXPECT_EQ(1u, admin.GetNofEntities());
}

TEST_F(ObjectAdmin, EachAdminHasItsOwnId) {
    QelObjectAdmin first, second;
    // No admin gets the id 0, and asking twice must give the same id, since the instance lists are
    // looked up by it.
    EXPECT_NE(0u, first.GetAdminId());
    EXPECT_NE(first.GetAdminId(), second.GetAdminId());
    EXPECT_EQ(first.GetAdminId(), first.GetAdminId());
}

// A refused creation names what was wrong and leaves the population, the instance lists and the
// set of live entities as they were.
TEST_F(ObjectAdmin, RefusedCreationChangesNothing) {
    const std::string empty = UniqueName("EMPTY");
    Register(MakeType(empty, &NoInstance));
    struct Case {
        std::string entityName;
        std::string schemaName;
        int number;
        // Text that must occur in the message: the name for an unknown type, the name with its
        // schema for a wrong schema, or the offending number.
        std::string named;
        // Tells the two error families apart: bad arguments raise std::invalid_argument, while a
        // creation function that returns null raises std::runtime_error.
        bool runtimeError;
    };
    const std::vector<Case> cases = {
        {UniqueName("UNKNOWN"), kSchema, 5, UniqueName("UNKNOWN"), false},
        {root, "OTHER_SCHEMA", 5, "OTHER_SCHEMA::" + root, false},
        {root, kSchema, 0, "0", false},
        {root, kSchema, -3, "-3", false},
        {root, kSchema, 1, "1", false},  // taken
        {sub, kSchema, 1, "1", false},   // taken by an instance of another type
        {empty, kSchema, 5, empty, true},
    };
    QelObjectAdmin admin;
    QelEntity* first = admin.CreateEntity(root, kSchema, 1);
    // A copy of the list, not a reference, so a change made by a refused creation would show up in
    // the comparison.
    const std::list<QelEntity*> rootList = *rootType->GetInstanceList(admin.GetAdminId());
    // Counted after the first creation. An instance that was built and then refused has to be
    // deleted again for the count to match.
    const int live = g_liveEntities;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.entityName + " #" + std::to_string(c.number));
        try {
            admin.CreateEntity(c.entityName, c.schemaName, c.number);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_FALSE(c.runtimeError);
            EXPECT_NE(std::string::npos, std::string(error.what()).find(c.named)) << error.what();
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(c.runtimeError);
            EXPECT_NE(std::string::npos, std::string(error.what()).find(c.named)) << error.what();
        }
        EXPECT_EQ(1u, admin.GetNofEntities());
        EXPECT_EQ(first, admin.GetEntity(1));
        EXPECT_EQ(rootList, *rootType->GetInstanceList(admin.GetAdminId()));
        // Null and not an empty list: the refused subtype instance must not even leave an entry
        // for this admin.
        EXPECT_EQ(nullptr, subType->GetInstanceList(admin.GetAdminId()));
        EXPECT_EQ(live, g_liveEntities);
    }
}

TEST_F(ObjectAdmin, InstanceListsPerExactTypeAndPerAdmin) {
    const int liveBefore = g_liveEntities;
    std::unique_ptr<QelObjectAdmin> first(new QelObjectAdmin);
    QelObjectAdmin second;
    QelEntity* r1 = first->CreateEntity(root, kSchema, 1);
    QelEntity* s2 = first->CreateEntity(sub, kSchema, 2);
    QelEntity* r3 = first->CreateEntity(root, kSchema, 3);
    // Number 1 is already used in the first admin, and that is no conflict, because numbers are
    // unique per admin only.
    QelEntity* other = second.CreateEntity(root, kSchema, 1);
    // Saved now because the lists are queried with this id after the admin has been destroyed.
    const unsigned int firstId = first->GetAdminId();

    ASSERT_NE(nullptr, rootType->GetInstanceList(firstId));
    EXPECT_EQ((std::list<QelEntity*>{r1, r3}), *rootType->GetInstanceList(firstId))
        << "creation order, without the subtype's instance";
    EXPECT_EQ(std::list<QelEntity*>{s2}, *subType->GetInstanceList(firstId));
    EXPECT_EQ(std::list<QelEntity*>{other}, *rootType->GetInstanceList(second.GetAdminId()));
    EXPECT_EQ(nullptr, subType->GetInstanceList(second.GetAdminId()));
    // Three instances from the first admin and one from the second. After the reset the count
    // drops to one above the start.
    EXPECT_EQ(liveBefore + 4, g_liveEntities);

    first.reset();
    // The entry itself is gone, so the lookup gives null, while the list of the second admin for
    // the same type is untouched.
    EXPECT_EQ(nullptr, rootType->GetInstanceList(firstId));
    EXPECT_EQ(nullptr, subType->GetInstanceList(firstId));
    EXPECT_EQ(liveBefore + 1, g_liveEntities) << "the admin deleted its instances";
    EXPECT_EQ(std::list<QelEntity*>{other}, *rootType->GetInstanceList(second.GetAdminId()));
    EXPECT_EQ(other, second.GetEntity(1));
}

// An admin destroyed after its type was registered again drops the list that moved over.
TEST_F(ObjectAdmin, DestructionDropsListsMovedToAReplacingType) {
    QelObjectAdmin* admin = new QelObjectAdmin;
    admin->CreateEntity(root, kSchema, 1);
    const unsigned int id = admin->GetAdminId();
    // Registering the same name again moves the instance list to the new type. The old type stays
    // alive for now because an instance still refers to it.
    QelEntityRuntimeType* replacement = Register(MakeType(root, &Thing::New));
    ASSERT_NE(nullptr, replacement->GetInstanceList(id));
    delete admin;  // frees rootType with its last instance
    // The admin has to clear the list at the type registered now, not at the one its instance was
    // created with.
    EXPECT_EQ(nullptr, replacement->GetInstanceList(id));
}

}  // namespace
}  // namespace qeltest
