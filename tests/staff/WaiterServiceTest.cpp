// Waiters at work in a fixture room: the walk to the counter and the table, the hand-over, and
// the jobs that end without one (served first, the customer gone, the counter out of reach).

#include <functional>

#include "StaffFixture.h"

using namespace staff_fixture;
using testing_support::TestWorld;

namespace {

// Every test calls load() first: until then the pointers below are null. They point at objects
// that live in the world of t, and a test reads them directly to see what a frame changed.
struct WaiterService : ::testing::Test {
    // The speed goes into the waiter's JSON before the scene is parsed, so it is part of the
    // loaded scene. Home at (6, 0, -4) and the counter at (6, 0, 6) are 10 units apart: at 4 units
    // a second that is about 2.5 seconds of walking, at 0.3 more than 30.
    void load(float waiterSpeed = 4) {
        staff_fixture::registerStaff(t.registry);
        dining_fixture::setFoodPlaces(t.prefs, false, false, false, false,
                                      false);  // every order is kind 0
        json objects = dining_fixture::points({-6, 0, 0}, {-6, 0, 1});
        for (json object :
             {dining_fixture::floor(), queues({"Table"}), staff_fixture::table(),
              dining_fixture::player(), counter(0, {6, 0, 6}), point("Waiter1Home", {6, 0, -4})})
            objects.push_back(object);
        json walker = waiter("Waiter1", {6, 0, -4});
        walker["components"][0]["speed"] = waiterSpeed;
        objects.push_back(walker);
        for (json object : counterPoints(1)) objects.push_back(object);
        json templates = dining_fixture::cashTemplates();
        templates.push_back(dining_fixture::customerTemplate());
        t.world().loadSceneNow(
            engine::SceneFile::parse(dining_fixture::scene(objects, templates), "Fixture"));
        // Each lookup is dereferenced at once, so these names must match the ones in the scene's
        // JSON.
        queue = t.world().find("Queues")->get<CallPlateGarcom>();
        general = t.world().find("Table")->get<ClientGeneral>();
        slot = t.world().find("Table")->get<ClientScript>();
        waiterScript = t.world().find("Waiter1")->get<WaiterScript>();
        carried = t.world().find("Waiter1")->get<SurgirPratosScript>();
        playerObject = t.world().find("Player");
        t.frames(1);
        // The scene only places the waiter. Putting it in the queue's list by hand is what makes
        // it hired.
        queue->npcsWaiter.push_back(waiterScript);
    }
    // Counts each frame as 1/60 second, so a limit of 6 allows about 360 frames. The condition is
    // checked before each frame and once more after the last, so one that the final frame makes
    // true still counts.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60) {
            if (done()) return true;
            t.frames(1);
        }
        return done();
    }
    std::string customer() const { return slot->stateName(); }
    std::string waiterState() const { return waiterScript->stateName(); }
    // An ASSERT macro can only stand in a function that returns void, so this helper returns
    // nothing.
    void orderPlaced() {
        ASSERT_TRUE(runUntil([&] { return customer() == "ClientCallFood"; }, 30));
    }
    // Plate 1 answers an order of kind 0; the counter gives the waiter the same number. The player
    // stands by the table for two frames and is then moved far off, so that it takes no part in
    // what follows.
    void playerServes() {
        playerObject->get<SurgirPratosScript>()->grabPlate(1);
        playerObject->setPosition({-0.3, 0, 1.2});
        t.frames(2);
        playerObject->setPosition({-40, 0, -40});
        t.frames(1);
    }

    TestWorld t;
    CallPlateGarcom* queue = nullptr;
    ClientGeneral* general = nullptr;
    ClientScript* slot = nullptr;
    WaiterScript* waiterScript = nullptr;
    SurgirPratosScript* carried = nullptr;
    engine::SceneObject* playerObject = nullptr;
};

TEST_F(WaiterService, AWaiterFetchesTheOrderedFoodServesItAndWalksHome) {
    load();
    orderPlaced();
    // A waiter that missed the counter enters this state too, so the plate check below is what
    // proves the hand-over.
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterTakeToTableState"; }, 6));
    EXPECT_EQ(carried->_numberPlateOn, 1) << "the counter handed over the burger";
    EXPECT_TRUE(waiterScript->_animator->getBool("Walk"));
    EXPECT_EQ(t.prefs.getInt("arrow0"), 0) << "the tutorial is the player's";

    ASSERT_TRUE(runUntil([&] { return customer() == "ClientEating"; }, 6));
    // 999 stands for empty hands, so the plate has left the waiter.
    EXPECT_EQ(carried->_numberPlateOn, 999);
    EXPECT_TRUE(general->_platesAppear[2]->activeSelf()) << "the food is on the table";
    EXPECT_FALSE(general->_spriteRendBalao->sceneObject().activeSelf());
    EXPECT_EQ(t.prefs.getInt("arrow1"), 0);
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterWaitState"; }, 10));
    // Being home means being within one unit of the point, not exactly on it.
    EXPECT_LE(waiterScript->GetDistanceBetweenPos({6, 0, -4}), 1.0f);
    EXPECT_FALSE(waiterScript->_animator->getBool("Walk"));
    EXPECT_TRUE(t.logged("Está no GetPlate"));
}

// An order that ends without the waiter: the player serves it, or the customer runs out of
// patience.
struct OrderEnded {
    const char* how;
    std::function<void(WaiterService&)> end;
    const char* customerAfter;
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const OrderEnded& ending, std::ostream* out) { *out << ending.how; }
};

const auto kOrderEndings = ::testing::Values(
    OrderEnded{"ServedByThePlayer", [](WaiterService& s) { s.playerServes(); }, "ClientEating"},
    OrderEnded{"CustomerLostPatience",
               [](WaiterService& s) {
                   // No frame runs between these calls or after them, so the third must move the
                   // customer to ClientGetOut by itself.
                   for (int i = 0; i < 3; ++i) s.general->plusEmotion();
               },
               "ClientGetOut"});
// GoogleTest takes only letters, digits and underscores in these names, and each must be unique,
// so `how` is written as one word.
const auto kEndingName = [](const auto& info) { return std::string(info.param.how); };

// The parameter is added in a derived struct so that plain TEST_F cases can go on using
// WaiterService.
struct QueuedJobEnded : WaiterService, ::testing::WithParamInterface<OrderEnded> {};

TEST_P(QueuedJobEnded, IsWithdrawn) {
    load();
    waiterScript->sceneObject().setActive(
        false);  // hired but not taking jobs: the job stays queued
    orderPlaced();
    // Without this check the empty lists below would also pass if no job had ever been queued.
    ASSERT_EQ(queue->clientesList.size(), 1u);
    GetParam().end(*this);
    EXPECT_EQ(customer(), GetParam().customerAfter);
    EXPECT_TRUE(queue->clientesList.empty());
    // A job has an entry in both lists, and one left behind here would no longer match a customer.
    EXPECT_TRUE(queue->counterTransformList.empty());
}

INSTANTIATE_TEST_SUITE_P(Staff, QueuedJobEnded, kOrderEndings, kEndingName);

// The job is already the waiter's when the order ends: it arrives, keeps the plate and carries it
// home.
struct WaiterArrivingLate : WaiterService, ::testing::WithParamInterface<OrderEnded> {};

TEST_P(WaiterArrivingLate, KeepsThePlateAndWalksHome) {
    load();
    orderPlaced();
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterTakeToTableState"; }, 6));
    GetParam().end(*this);
    EXPECT_EQ(customer(), GetParam().customerAfter);
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterGoBackState"; }, 7));
    EXPECT_EQ(carried->_numberPlateOn, 1);
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterWaitState"; }, 10));
    EXPECT_EQ(carried->_numberPlateOn, 1) << "the plate is never delivered elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Staff, WaiterArrivingLate, kOrderEndings, kEndingName);

TEST_F(WaiterService, AWaiterThatMissesTheCounterWalksToTheTableEmptyHandedAndHome) {
    load(0.3f);  // the counter is more than 6 seconds away
    orderPlaced();
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterGetPlateState"; }, 1));
    // At speed 0.3 the waiter covers about 1.8 of the 10 units in 6 seconds, so only a time limit
    // can end this state; the extra 0.2 leaves room for the frame that does it.
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterTakeToTableState"; }, 6.2));
    EXPECT_EQ(carried->_numberPlateOn, 999);
    ASSERT_TRUE(runUntil([&] { return waiterState() == "WaiterGoBackState"; }, 6.2));
    EXPECT_EQ(customer(), "ClientCallFood") << "the customer still waits, with no job queued";
    EXPECT_TRUE(queue->clientesList.empty());
}

struct CounterCase {
    int sentForKind;
    int plateAfter;
    const char* stateAfter;
};

struct CounterForWaiter : WaiterService, ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterForWaiter, HandsAPlateOnlyToAWaiterSentForItsFood) {
    load();
    // Set directly, with no order placed, so that the counter's decision rests on this number
    // alone. For kind 0 the waiter goes straight from waiting to carrying, without ever being in
    // WaiterGetPlateState.
    waiterScript->GetPlateState->numberPlate = GetParam().sentForKind;
    waiterScript->sceneObject().setPosition(
        {6, 0, 6});  // standing in the counter's zone, whatever its state
    t.frames(2);
    EXPECT_EQ(carried->_numberPlateOn, GetParam().plateAfter);
    EXPECT_EQ(waiterState(), GetParam().stateAfter);
}

// Before its first job a waiter counts as sent for food kind 0.
INSTANTIATE_TEST_SUITE_P(Staff, CounterForWaiter,
                         ::testing::Values(CounterCase{0, 1, "WaiterTakeToTableState"},
                                           CounterCase{2, 999, "WaiterWaitState"}));

}  // namespace
