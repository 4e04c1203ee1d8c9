// Two dining rooms, each a floor of its own: the staff take the work of the room they work from
// first (the queues' jobs, the cashier's cash) and the other room's when theirs has none.

#include "StaffFixture.h"
#include "dining/GrabMoneyScript.h"
#include "staff/CashierScript.h"
#include "staff/Rooms.h"

using namespace staff_fixture;
using testing_support::TestWorld;

namespace {

json roomFloor(const std::string& name, glm::vec3 centre, float size) {
    return {{"name", name},
            {"position", at(centre)},
            {"components", {{{"type", "NavFloor"}, {"size", {size, 0, size}}}}}};
}

json cash(const std::string& name, glm::vec3 position) {
    return {{"name", name},
            {"position", at(position)},
            {"components", {{{"type", "GrabMoneyScript"}, {"_secondsToDisappear", 100}}}}};
}

// The first room's floor at the origin (x -10 to 10), the second's beside it (x 15 to 25). Each
// room has a table, a waiter homed in it and a dishwasher washing in it; the first room's are
// hired first. The cashier works from the first room, by the doorway between them, with cash on
// the floor of both.
struct TwoRooms : ::testing::Test {
    void SetUp() override {
        staff_fixture::registerStaff(t.registry);
        json objects =
            json::array({roomFloor("Floor", {0, 0, 0}, 20), roomFloor("Room2Floor", {20, 0, 0}, 10),
                         queues({"TableA", "TableB"}), bareTable("TableA", {0, 0, -4}),
                         bareTable("TableB", {20, 0, -4})});
        for (json& p : counterPoints(0, {0, 0, 8})) objects.push_back(p);
        for (auto [room, x] : {std::pair{"A", 0.0f}, std::pair{"B", 20.0f}}) {
            const std::string waiterName = std::string("Waiter") + room;
            objects.push_back(point(waiterName + "Home", {x + 2, 0, 2}));
            objects.push_back(waiter(waiterName, {x + 2, 0, 2}));
            objects.push_back(point(std::string("Wash") + room, {x - 2, 0, 5}));
            json washer = dishwasher(std::string("Dishes") + room, {x - 2, 0, 5});
            for (json& component : washer["components"])
                if (component["type"] == "NPCWashDishes")
                    component["_basinPos"] = std::string("Wash") + room;
            objects.push_back(washer);
        }
        objects.push_back(point("CashierHome", {9, 0, 0}));
        for (json piece : {cash("NearButNextDoor", {15.5f, 0, 0}), cash("FarAtHome", {-6, 0, 0}),
                           cash("FarNextDoor", {24, 0, 0})})
            objects.push_back(piece);
        objects.push_back(agentBody("Cashier", "NPCCashier", {9, 0, 0},
                                    {{{"type", "CashierScript"}, {"_basinPos", "CashierHome"}}},
                                    json::array(), true));
        t.world().loadSceneNow(engine::SceneFile::parse(dining_fixture::scene(objects), "Fixture"));
        queues_ = t.world().find("Queues");
        for (const char* name : {"WaiterA", "WaiterB"})
            queues_->get<CallPlateGarcom>()->npcsWaiter.push_back(
                t.world().find(name)->get<WaiterScript>());
        for (const char* name : {"DishesA", "DishesB"})
            queues_->get<CallWashDishes>()->npcsDishes.push_back(
                t.world().find(name)->get<NPCWashDishes>());
        t.frames(1);
    }
    engine::SceneObject* sentTo(const char* waiter) {
        return t.world().find(waiter)->get<WaiterScript>()->TakeToTableState->_tablePos.get();
    }
    engine::SceneObject* plateOf(const char* dishwasher) {
        return t.world().find(dishwasher)->get<NPCWashDishes>()->GetPlateState->_platePos.get();
    }
    engine::SceneObject* table(const char* name) { return t.world().find(name); }

    TestWorld t;
    engine::SceneObject* queues_ = nullptr;
};

TEST_F(TwoRooms, APointBelongsToTheSmallestFloorThatHoldsIt) {
    const staff::Floors floors(t.world());
    EXPECT_EQ(floors.under({3, 0, 3}), t.world().find("Floor"));
    EXPECT_EQ(floors.under({20, 0, 4}), t.world().find("Room2Floor"));
    EXPECT_EQ(floors.under({12.5f, 0, 0}), nullptr);  // between them
}

TEST_F(TwoRooms, AWaitersJobGoesToTheTablesRoomFirstElseInHiringOrder) {
    auto* queue = queues_->get<CallPlateGarcom>();
    queue->callNpcWaiter(1, 0);  // the second room's table, with both waiters free
    t.frames(1);
    EXPECT_EQ(sentTo("WaiterB"), table("TableB"));
    queue->callNpcWaiter(0, 1);
    queue->callNpcWaiter(1, 2);  // its room's waiter is busy: the other room's takes it
    t.frames(2);
    EXPECT_EQ(sentTo("WaiterA"), table("TableA"));
    t.frames(3);
    EXPECT_EQ(queue->clientesList.size(), 1u) << "both busy: the job waits";
}

TEST_F(TwoRooms, ADishwasherJobGoesToTheTablesRoomFirstElseInHiringOrder) {
    auto* queue = queues_->get<CallWashDishes>();
    queue->callNpc(1);
    EXPECT_EQ(plateOf("DishesB"), table("TableB"));
    queue->callNpc(1);  // DishesB is busy: the first room's takes the next plate
    EXPECT_EQ(plateOf("DishesA"), table("TableB"));
    queue->callNpc(0);
    ASSERT_EQ(queue->clientesList.size(), 1u);
}

TEST_F(TwoRooms, TheCashierBanksItsOwnRoomsCashFirstThenTheNearestElsewhere) {
    auto* cashier = t.world().find("Cashier")->get<CashierScript>();
    ASSERT_NE(cashier->nearestCash(), nullptr);
    EXPECT_EQ(cashier->nearestCash()->sceneObject().name(), "FarAtHome");
    t.world().find("FarAtHome")->setActive(false);
    EXPECT_EQ(cashier->nearestCash()->sceneObject().name(), "NearButNextDoor");
}

}  // namespace
