// The waiter job queue: who gets which job and when, and jobs withdrawn before they are handed out.

#include "StaffFixture.h"

using namespace staff_fixture;
using testing_support::TestWorld;

namespace {

// Each test calls load() first, as the pointers are null until then. Nobody is hired by loading: a
// test appends waiters itself and so decides their order.
struct WaiterQueue : ::testing::Test {
    // Three bare tables A, B, C; counters 0 to 5 as plain points; two waiters at home.
    void load(bool secondShown = true) {
        staff_fixture::registerStaff(t.registry);
        json objects = json::array({dining_fixture::floor(), queues({"A", "B", "C"}),
                                    bareTable("A", {-6, 0, -6}), bareTable("B", {0, 0, -6}),
                                    bareTable("C", {6, 0, -6})});
        // The counters stand in a row from x = -10 to x = 10 in steps of 4, at z = 8. The waiters'
        // homes are at x = 2 and x = 6, at z = 2.
        for (int kind = 0; kind < 6; ++kind)
            objects.push_back(point("Counter" + std::to_string(kind), {-10.0f + 4 * kind, 0, 8}));
        for (int i = 1; i <= 2; ++i) {
            const std::string name = "Waiter" + std::to_string(i);
            objects.push_back(point(name + "Home", {-2.0f + 4 * i, 0, 2}));
            objects.push_back(waiter(name, {-2.0f + 4 * i, 0, 2}, i == 1 || secondShown));
        }
        t.world().loadSceneNow(engine::SceneFile::parse(dining_fixture::scene(objects), "Fixture"));
        queue = t.world().find("Queues")->get<CallPlateGarcom>();
        // Found with the hidden objects included, because Waiter2 may have been loaded switched
        // off.
        w1 = t.world().findIncludingHidden("Waiter1")->get<WaiterScript>();
        w2 = t.world().findIncludingHidden("Waiter2")->get<WaiterScript>();
        t.frames(1);
    }
    // The order of these calls is the order in which waiters are offered jobs.
    void hire(WaiterScript* waiter) { queue->npcsWaiter.push_back(waiter); }
    ClientGeneral* table(const char* name) { return t.world().find(name)->get<ClientGeneral>(); }
    engine::SceneObject* counterPoint(int kind) {
        return t.world().find("Counter" + std::to_string(kind));
    }
    static std::string state(const WaiterScript* waiter) { return waiter->stateName(); }

    TestWorld t;
    CallPlateGarcom* queue = nullptr;
    WaiterScript* w1 = nullptr;
    WaiterScript* w2 = nullptr;
};

// These numbers are the first argument of callNpcWaiter and removePlateTable, so 1 stands for
// table B in the tests below.
TEST_F(WaiterQueue, TheTablesAreNumberedByTheirPlaceInTheList) {
    load();
    EXPECT_EQ(table("A")->numberTransform, 0);
    EXPECT_EQ(table("B")->numberTransform, 1);
    EXPECT_EQ(table("C")->numberTransform, 2);
}

// With an empty staff list the call drops the order at once instead of keeping it for later, so
// hiring afterwards finds nothing to do.
TEST_F(WaiterQueue, OrdersPlacedWithNoWaiterHiredAreNeverQueued) {
    load();
    queue->callNpcWaiter(0, 2);
    hire(w1);
    t.frames(5);
    EXPECT_TRUE(queue->clientesList.empty());
    EXPECT_EQ(state(w1), "WaiterWaitState")
        << "the order placed before the hire is never served by a waiter";
}

TEST_F(WaiterQueue, TwoJobsInOneFrameGoOutOldestFirstInTwoFramesInHiringOrder) {
    load();
    // Distance would choose differently: counter 3 is at x = -10 + 12 = 2, straight ahead of
    // Waiter1, yet Waiter2 gets that job.
    hire(w2);  // hired first, so offered jobs first, whatever the distances
    hire(w1);
    queue->callNpcWaiter(1, 3);
    queue->callNpcWaiter(2, 4);
    ASSERT_EQ(queue->clientesList.size(), 2u);
    // The two lists run in parallel, table and counter of a job at the same index, so they must
    // grow and shrink together.
    ASSERT_EQ(queue->counterTransformList.size(), 2u);

    t.frames(1);
    EXPECT_EQ(w2->TakeToTableState->_tablePos.get(), &table("B")->sceneObject());
    EXPECT_EQ(w2->GetPlateState->_platePos.get(), counterPoint(3));
    EXPECT_EQ(w2->GetPlateState->numberPlate, 3);
    EXPECT_EQ(queue->clientesList.size(), 1u) << "one job a frame";
    EXPECT_EQ(state(w1), "WaiterWaitState");

    t.frames(1);
    EXPECT_EQ(w1->TakeToTableState->_tablePos.get(), &table("C")->sceneObject());
    EXPECT_EQ(w1->GetPlateState->numberPlate, 4);
    EXPECT_TRUE(queue->clientesList.empty());
    EXPECT_TRUE(queue->counterTransformList.empty());
    // The targets are set when a job is handed out, while the state change is checked a frame
    // later. Waiter1 got its job in the second frame, hence this third one.
    t.frames(1);
    EXPECT_EQ(state(w1), "WaiterGetPlateState");
    EXPECT_EQ(state(w2), "WaiterGetPlateState");
}

TEST_F(WaiterQueue, ABusyWaiterLeavesTheJobQueuedAndTakesItOnItsWayHome) {
    load();
    hire(w1);
    queue->callNpcWaiter(0, 0);
    t.frames(2);
    ASSERT_EQ(state(w1), "WaiterGetPlateState");
    queue->callNpcWaiter(1, 5);
    t.frames(3);
    EXPECT_EQ(queue->clientesList.size(), 1u) << "a walking waiter is busy";

    // More than five units from its home at (2, 0, 2), too far to arrive within the two frames
    // below. A job taken now was taken on the way.
    w1->sceneObject().setPosition({0, 0, -3});  // far from home
    w1->goBack();
    t.frames(2);
    EXPECT_EQ(state(w1), "WaiterGetPlateState")
        << "turned towards the counter without reaching home";
    EXPECT_EQ(w1->GetPlateState->numberPlate, 5);
    EXPECT_TRUE(queue->clientesList.empty());
}

TEST_F(WaiterQueue, AHiddenWaiterIsPassedOverAndKeepsItsPlace) {
    load(false);
    // Hired first, so it would get the job if it were shown. It must be skipped without being
    // removed from the list.
    hire(w2);  // hidden
    hire(w1);
    queue->callNpcWaiter(0, 1);
    t.frames(2);
    EXPECT_EQ(state(w1), "WaiterGetPlateState");
    EXPECT_EQ(queue->npcsWaiter.size(), 2u);
}

TEST_F(WaiterQueue, WithdrawingRemovesOnlyTheTablesOldestQueuedJob) {
    load();
    hire(w1);
    // The waiter is hired but hidden: an empty staff list would drop the orders, and a shown
    // waiter could take them.
    w1->sceneObject().setActive(false);  // nobody takes jobs meanwhile
    queue->callNpcWaiter(0, 2);
    queue->callNpcWaiter(1, 0);
    queue->callNpcWaiter(0, 3);
    // The queue holds A with counter 2, B with 0 and A with 3. Withdrawing table 0 takes out the
    // first entry and leaves B with 0 and A with 3 in their old order.
    queue->removePlateTable(0);
    queue->removePlateTable(2);  // no job: nothing happens
    // Asserted rather than expected, because the lines below index both entries.
    ASSERT_EQ(queue->clientesList.size(), 2u);
    EXPECT_EQ(queue->clientesList[0].get(), table("B"));
    EXPECT_EQ(queue->clientesList[1].get(), table("A"));
    EXPECT_EQ(queue->counterTransformList[0].get(), counterPoint(0))
        << "the counter list follows the table list";
    EXPECT_EQ(queue->counterTransformList[1].get(), counterPoint(3));
}

}  // namespace
