// Dishwashers at work in a fixture room: clearing a table (the bill drops once), the empty trip
// after the player took the plate, and the sink shared with the player and between dishwashers.

#include <functional>

#include "StaffFixture.h"

using namespace staff_fixture;
using testing_support::TestWorld;

namespace {

// Serves both as the sink's washing time in the scene and as the duration the tests expect, so the
// two cannot drift apart.
constexpr float kWashSeconds = 2.0f;

// A complete room with one table, one sink, the player and two dishwashers. `npcsDishes` starts
// empty, so a dishwasher gets jobs from the queue only in tests that hire it.
struct DishwasherService : ::testing::Test {
    DishwasherService() {
        staff_fixture::registerStaff(t.registry);
        dining_fixture::setFoodPlaces(t.prefs, false, false, false, false,
                                      false);  // kind 0: a bill of 2 pieces
        t.prefs.setInt("arrow3", 1);           // the player may wash
        json objects = dining_fixture::points({-6, 0, 0}, {-6, 0, 1});
        for (json object : {dining_fixture::floor(), queues({"Table"}), staff_fixture::table(),
                            dining_fixture::player(5), sink({-6, 0, 6}, kWashSeconds),
                            dishwasher("Dishes1", {-6, 0, 3}), dishwasher("Dishes2", {-4, 0, 3})})
            objects.push_back(object);
        for (json object : counterPoints(0)) objects.push_back(object);
        // Lies beyond the floor. A dishwasher sent here never arrives, which keeps it busy for as
        // long as a test needs.
        objects.push_back(point("OffTheFloor", {40, 0, 40}));
        json templates = dining_fixture::cashTemplates(30);
        templates.push_back(dining_fixture::customerTemplate());
        t.world().loadSceneNow(
            engine::SceneFile::parse(dining_fixture::scene(objects, templates), "Fixture"));
        queue = t.world().find("Queues")->get<CallWashDishes>();
        general = t.world().find("Table")->get<ClientGeneral>();
        slot = t.world().find("Table")->get<ClientScript>();
        d1 = t.world().find("Dishes1")->get<NPCWashDishes>();
        d2 = t.world().find("Dishes2")->get<NPCWashDishes>();
        playerObject = t.world().find("Player");
        plates = playerObject->get<SurgirPratosScript>();
        washer = t.world().find("Sink")->get<WashDishesScript>();
        t.frames(1);
    }
    // Tests `done` before each frame and once more after the last, and returns false when time
    // runs out. Since `done` is called once per frame, tests also count frames inside it. The
    // count comes out one higher than the frames run, well within their 0.1 s tolerance.
    bool runUntil(const std::function<bool()>& done, double seconds, double frame = 1.0 / 60) {
        for (double elapsed = 0; elapsed < seconds; elapsed += frame) {
            if (done()) return true;
            t.frames(1, frame);
        }
        return done();
    }
    std::string customer() const { return slot->stateName(); }
    // The customer orders, the player serves, the customer eats: its dirty plate is now shown.
    void plateEaten() {
        ASSERT_TRUE(runUntil([&] { return customer() == "ClientCallFood"; }, 30));
        plates->grabPlate(1);
        playerAt({-0.3, 0, 1.2});
        // The player is sent far away after serving. Staying at the table would let it pick up the
        // dirty plate the moment the customer finishes.
        playerAt({-40, 0, -40});
        ASSERT_TRUE(runUntil([&] { return customer() == "ClientWaitToGetPlate"; }, 60));
    }
    // Two frames are run after the move so that the zones at the new place can react before the
    // caller checks anything.
    void playerAt(glm::vec3 point) {
        playerObject->setPosition(point);
        t.frames(2);
    }
    int cash() { return dining_fixture::countNamed(t.world(), "Cash"); }
    bool holding(const NPCWashDishes* d) const {
        return d->sceneObject().get<HoldingDirtyPlateNPC>()->_dirtyPlateOB->activeSelf();
    }
    bool barShown() const { return washer->_barraSlider->sceneObject().activeSelf(); }
    // Skips fetching the plate: the dishwasher is placed at the sink first and then put straight
    // into the washing state.
    void washingAtTheSink(NPCWashDishes* d) {
        d->_agent->warp({-6, 0, 6});
        d->FSMController().ChangeState(d->WashingState.get());
    }

    TestWorld t;
    CallWashDishes* queue = nullptr;
    ClientGeneral* general = nullptr;
    ClientScript* slot = nullptr;
    NPCWashDishes* d1 = nullptr;
    NPCWashDishes* d2 = nullptr;
    engine::SceneObject* playerObject = nullptr;
    SurgirPratosScript* plates = nullptr;
    WashDishesScript* washer = nullptr;
};

TEST_F(DishwasherService, ADishwasherTakesTheDirtyPlateTheTablePaysAndThePlateIsWashed) {
    queue->npcsDishes = {d1};
    plateEaten();
    EXPECT_EQ(d1->GetPlateState->_platePos.get(), &general->sceneObject()) << "sent at once";
    // Followed state by state: the dishwasher reaches the table, takes the plate and heads for the
    // sink. Plate, bill and tutorial are checked at that turning point, before washing begins.
    ASSERT_TRUE(runUntil([&] { return d1->stateName() == "WashDishesGoWashState"; }, 10));
    EXPECT_TRUE(holding(d1));
    EXPECT_FALSE(general->_platesAppear[0]->activeSelf()) << "the dirty plate left the table";
    EXPECT_EQ(cash(), 2) << "the bill dropped";
    EXPECT_EQ(t.prefs.getInt("arrow2"), 0) << "the tutorial is the player's";
    // Reads 999 while the player carries no plate and 0 once it has taken the dirty one, so this
    // shows that the plate did not go to the player as well.
    EXPECT_EQ(plates->_numberPlateOn, 999);

    ASSERT_TRUE(runUntil([&] { return d1->stateName() == "WashDishesWashingState"; }, 10));
    int frames = 0;
    ASSERT_TRUE(
        runUntil([&] { return ++frames && d1->stateName() == "WashDishesSearchingState"; }, 5));
    // At 60 frames a second, 2 s of washing is about 120 frames, and the tolerance allows 6 either
    // way.
    EXPECT_NEAR(frames / 60.0, kWashSeconds, 0.1) << "washed in the sink's washing time";
    EXPECT_FALSE(holding(d1));
    EXPECT_FALSE(d1->_animator->getBool("Walk"));
    EXPECT_LE(d1->GetDistanceBetweenPos({-6, 0, 6}), 1.0f) << "idle at the sink";
    EXPECT_FALSE(barShown()) << "the bar is the player's";
}

TEST_F(DishwasherService, ThePlayerTakingAQueuedPlateWithdrawsTheJob) {
    queue->npcsDishes = {d1};
    // The only hired dishwasher has to be busy before the plate appears, otherwise the table would
    // be handed over at once and never queued.
    d1->sendTo(t.world().find("OffTheFloor"));  // never gets there: the table waits in the queue
    plateEaten();
    ASSERT_EQ(queue->clientesList.size(), 1u);
    playerAt({-0.3, 0, 1.2});
    EXPECT_EQ(plates->_numberPlateOn, 0);
    EXPECT_TRUE(queue->clientesList.empty());
}

TEST_F(DishwasherService, ADishwasherArrivingAfterThePlayerMakesAnEmptyTripThroughTheSink) {
    queue->npcsDishes = {d1};
    plateEaten();
    ASSERT_EQ(d1->GetPlateState->_platePos.get(), &general->sceneObject());
    // The job has already been given out, so taking the plate now cannot withdraw it. The
    // dishwasher still walks to the table and finds nothing there.
    playerAt({-0.3, 0, 1.2});  // first at the table
    playerAt({-40, 0, -40});
    ASSERT_EQ(cash(), 2);
    ASSERT_TRUE(runUntil([&] { return d1->stateName() == "WashDishesWashingState"; }, 20));
    EXPECT_FALSE(holding(d1));
    EXPECT_EQ(cash(), 2) << "no second bill";
    int frames = 0;
    ASSERT_TRUE(
        runUntil([&] { return ++frames && d1->stateName() == "WashDishesSearchingState"; }, 5));
    // Empty hands do not shorten the trip: the sink is occupied for the same 2 s as with a plate.
    EXPECT_NEAR(frames / 60.0, kWashSeconds, 0.1) << "it still waits the washing time";
}

TEST_F(DishwasherService, ThePlateIsCollectedOncePerVisitEvenInLongFramesWithThePlayerThereToo) {
    queue->npcsDishes = {d1};
    plateEaten();
    d1->_agent->warp({1.2, 0, -1.2});  // in the zone, more than 1 from the table's point
    playerObject->setPosition({-0.3, 0, 1.2});
    // At 0.2 s this is twelve times the usual frame, so both collectors are in reach before the
    // customer can react. The bill must still be 2, not 4.
    t.frames(1, 0.2);  // a long frame: several physics steps before the customer's own step
    EXPECT_EQ(cash(), 2);
    // Comparing the two conditions for inequality means exactly one must hold: it fails if both
    // have the plate and also if neither does.
    EXPECT_NE(holding(d1), plates->_numberPlateOn == 0)
        << "either the dishwasher or the player has the plate";
}

TEST_F(DishwasherService, ThePlayerAndADishwasherWashAtTheSameTimeEachOnItsOwnTimer) {
    plates->grabDirtyPlates();
    playerObject->setPosition({-6, 0, 6.5});
    washingAtTheSink(d1);
    // The limit is 2.2 s. If the player and the dishwasher used up one common timer or waited for
    // each other, one of the two checks would fail.
    ASSERT_TRUE(runUntil([&] { return d1->stateName() == "WashDishesSearchingState"; },
                         kWashSeconds + 0.2));
    EXPECT_EQ(plates->_numberPlateOn, 999) << "the player's plate is washed in the same time";
}

TEST_F(DishwasherService, TwoDishwashersWashingShareTheSinksOneTimer) {
    washingAtTheSink(d1);
    washingAtTheSink(d2);
    auto washing = [&] { return int(d1->isWashing()) + int(d2->isWashing()); };
    // Both dishwashers advance one timer, so its 2 s are used up in about 1 s, well inside this
    // limit. Running out releases a single dishwasher, not both.
    ASSERT_TRUE(runUntil([&] { return washing() < 2; }, kWashSeconds));
    EXPECT_EQ(washing(), 1) << "the shared timer ran out twice as fast and released one";
    // The remaining dishwasher now has the timer to itself, so it is given a full washing time and
    // a little more.
    ASSERT_TRUE(runUntil([&] { return washing() == 0; }, kWashSeconds + 0.2));
    EXPECT_FALSE(barShown());
}

// With a second sink (the second room's) a dishwasher washes at the nearest shown of its washing
// points, and never at a hidden room's.
TEST_F(DishwasherService, WashesAtTheNearestShownOfItsSinks) {
    engine::SceneObject* nearer = t.world().find("DoorPoint");  // 2 away; its own sink is 3
    // The far point is added before the near one, so choosing simply the first or the last added
    // point would not explain both results below.
    d1->GoWashState->_washPoints.push_back(t.world().find("OffTheFloor")->ref());
    d1->GoWashState->_washPoints.push_back(nearer->ref());
    d1->FSMController().ChangeState(d1->GoWashState.get());
    // The sink is picked on entering the state, so no frame is needed before this check.
    EXPECT_EQ(d1->GoWashState->_washbasinPos.get(), nearer);
    nearer->setActive(false);
    // Hiding the point does not change a choice already made. The dishwasher has to leave the
    // state and enter it again, and then its own sink, 3 away, is the nearest one still shown.
    d1->FSMController().ChangeState(d1->SearchingState.get());
    d1->FSMController().ChangeState(d1->GoWashState.get());
    EXPECT_EQ(d1->GoWashState->_washbasinPos.get(), t.world().find("Sink/WashPoint"));
}

}  // namespace
