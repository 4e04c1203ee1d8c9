// The dishwasher job queue: the hand-out at once to a searching dishwasher, queueing while all are
// busy, one queued table a frame, and tables withdrawn or dropped.

#include "StaffFixture.h"

using namespace staff_fixture;
using testing_support::TestWorld;

namespace {

// Two dishwashers and three tables, where queue numbers 0, 1 and 2 mean A, B and C. Nobody is
// hired at first: each test fills `npcsDishes` itself, and the order of that list matters.
struct DishwasherQueue : ::testing::Test {
    DishwasherQueue() {
        staff_fixture::registerStaff(t.registry);
        json objects = json::array(
            {dining_fixture::floor(), queues({"A", "B", "C"}), bareTable("A", {-6, 0, -6}),
             bareTable("B", {0, 0, -6}), bareTable("C", {6, 0, -6}), sink({-6, 0, 6}),
             dishwasher("Dishes1", {-6, 0, 3}), dishwasher("Dishes2", {-3, 0, 3})});
        for (json object : counterPoints(0)) objects.push_back(object);
        t.world().loadSceneNow(engine::SceneFile::parse(dining_fixture::scene(objects), "Fixture"));
        queue = t.world().find("Queues")->get<CallWashDishes>();
        d1 = t.world().find("Dishes1")->get<NPCWashDishes>();
        d2 = t.world().find("Dishes2")->get<NPCWashDishes>();
        t.frames(1);
    }
    engine::SceneObject* table(const char* name) { return t.world().find(name); }
    engine::SceneObject* target(const NPCWashDishes* d) const {
        return d->GetPlateState->_platePos.get();
    }
    // Forces the state machine back to searching, as if the dishwasher had just finished a job,
    // with no walking or washing to wait for.
    void searchAgain(NPCWashDishes* d) { d->FSMController().ChangeState(d->SearchingState.get()); }

    TestWorld t;
    CallWashDishes* queue = nullptr;
    NPCWashDishes* d1 = nullptr;
    NPCWashDishes* d2 = nullptr;
};

TEST_F(DishwasherQueue, ASearchingDishwasherGetsTheTableAtOnceBeforeQueuedOnes) {
    queue->npcsDishes = {d1, d2};
    queue->callNpc(0);
    EXPECT_EQ(target(d1), table("A")) << "in the same call";
    EXPECT_TRUE(d1->SearchingState->hasPlateToWash);
    // After this frame the first dishwasher counts as busy, so the next table goes to the second.
    t.frames(1);
    queue->callNpc(1);
    EXPECT_EQ(target(d2), table("B"));
    t.frames(1);

    queue->callNpc(2);  // both busy: C waits
    ASSERT_EQ(queue->clientesList.size(), 1u);
    searchAgain(d2);
    // No frame has run since d2 became free, so the queue has had no turn to hand out C, and the
    // direct call takes d2 first.
    queue->callNpc(0);
    EXPECT_EQ(target(d2), table("A")) << "the new table goes first, C stays queued";
    t.frames(3);
    EXPECT_EQ(queue->clientesList.size(), 1u);

    searchAgain(d1);
    t.frames(1);
    EXPECT_EQ(target(d1), table("C"));
    EXPECT_TRUE(queue->clientesList.empty());
}

TEST_F(DishwasherQueue, QueuedTablesGoOutOneAFrameToTheFirstSearchingInListOrder) {
    // Listed in the reverse of their scene order, to show that the list decides who is served
    // first.
    queue->npcsDishes = {d2, d1};
    d1->sendTo(table("A"));
    d2->sendTo(table("A"));
    t.frames(1);
    queue->callNpc(1);
    queue->callNpc(2);
    ASSERT_EQ(queue->clientesList.size(), 2u);
    // Freed in the opposite order to the list, yet d2 still gets B, the table queued first. Only
    // one table leaves per frame, so d1 waits for the next.
    searchAgain(d1);
    searchAgain(d2);
    t.frames(1);
    EXPECT_EQ(target(d2), table("B"));
    EXPECT_EQ(queue->clientesList.size(), 1u);
    t.frames(1);
    EXPECT_EQ(target(d1), table("C"));
}

TEST_F(DishwasherQueue, TablesAreDroppedWithNobodyToTakeThemAndWithdrawnOnce) {
    queue->callNpc(0);  // nobody hired: never filed, also after a hire
    queue->npcsDishes = {d1, d2};
    t.frames(2);
    EXPECT_EQ(d1->stateName(), "WashDishesSearchingState");

    d1->sendTo(table("C"));
    d2->sceneObject().setActive(false);
    t.frames(1);
    queue->callNpc(1);  // the last entry is hidden and nobody searches: dropped
    EXPECT_TRUE(queue->clientesList.empty());

    d2->sceneObject().setActive(true);
    t.frames(1);
    // Both dishwashers must be visible and busy here, otherwise the calls below would be handed
    // out or dropped instead of queued.
    d2->sendTo(table("C"));
    t.frames(1);
    queue->callNpc(0);
    queue->callNpc(1);
    // A is filed twice, giving A, B, A. Removing table 0 takes out only the first A, and removing
    // table 2, which was never queued, changes nothing, so B, A is left.
    queue->callNpc(0);
    queue->removePlateTable(0);
    queue->removePlateTable(2);
    ASSERT_EQ(queue->clientesList.size(), 2u);
    EXPECT_EQ(&queue->clientesList[0]->sceneObject(), table("B"));
    EXPECT_EQ(&queue->clientesList[1]->sceneObject(), table("A"));
}

}  // namespace
