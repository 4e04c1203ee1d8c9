// The sink: washing the player's dirty plates one at a time, the progress bar, the tutorial lock.

#include "DiningFixture.h"

using namespace dining_fixture;
using testing_support::TestWorld;

namespace {

// A sink at the origin with a washing time of 1 s, which is 50 steps of 0.02 s. The step counts in
// the tests stay a few steps to either side of multiples of 50. The player and the visitor start
// far outside the zone and are moved in by position.
struct Sink : ::testing::Test {
    Sink() {
        registerDining(t.registry);
        json sink = {{"name", "Sink"},
                     {"components",
                      {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}},
                       {{"type", "WashDishesScript"},
                        {"timeToWash", 1.0},
                        {"_barraSlider", "Sink/Bar/Slider"}}}},
                     {"children",
                      {{{"name", "Bar"},
                        {"position", {0, 2, 0}},
                        {"components", {{{"type", "Canvas"}, {"worldSpace", true}}}},
                        {"children",
                         {{{"name", "Slider"},
                           {"active", false},
                           {"components",
                            {{{"type", "UiRect"}}, {{"type", "Slider"}, {"maxValue", 1.0}}}}}}}}}}};
        json visitor = {
            {"name", "Visitor"},
            {"position", {30, 0, 30}},
            {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}}}}};
        // Room for 4 dirty plates, more than the tests here carry.
        t.world().loadSceneNow(engine::SceneFile::parse(
            scene(json::array({player(4), sink, visitor}), cashTemplates()), "Fixture"));
        playerObject = t.world().find("Player");
        plates = playerObject->get<SurgirPratosScript>();
        washer = t.world().find("Sink")->get<WashDishesScript>();
        bar = washer->_barraSlider.get();
        t.frames(1, 0.02);
        // The flag is static and outlives a test, so it is cleared for the checks that it was, or
        // was not, raised.
        TutorialRequest::canAnim = false;
    }
    void carryDirty(int count) {
        for (int i = 0; i < count; ++i) plates->grabDirtyPlates();
    }
    // numberDirtyPlateOn is the index of the top plate, not a count: two plates give 1, hence the
    // + 1. It counts only while the hands hold dirty plates (code 0); with food or empty hands the
    // answer is 0.
    int carried() const { return plates->_numberPlateOn == 0 ? plates->numberDirtyPlateOn + 1 : 0; }
    // One physics step per frame of 0.02 s.
    void stay(int steps) {
        // Setting the same position again is no exit, so consecutive calls add up to one
        // uninterrupted stay.
        playerObject->setPosition({0, 0, 0});
        t.frames(steps, 0.02);
    }
    void leave() {
        playerObject->setPosition({-40, 0, -40});
        // The step lets the physics report that the player has left the zone.
        t.frames(1, 0.02);
    }
    bool barShown() const { return bar->sceneObject().activeSelf(); }

    TestWorld t;
    engine::SceneObject* playerObject = nullptr;
    SurgirPratosScript* plates = nullptr;
    WashDishesScript* washer = nullptr;
    engine::Slider* bar = nullptr;
};

TEST_F(Sink, BeforeTheCashStepItWaitsForLyingCashThenWashesWithoutCompletingTheStep) {
    // Far from both the sink and the player, so it can only fade, never be picked up. arrow3, the
    // cash step, is left unset here.
    t.world().spawn(t.world().findTemplate("Cash"), {20, 0, 20});
    carryDirty(2);
    stay(1);
    EXPECT_TRUE(soundPlaying(t.world(), "RefuseSound")) << "the refusal is felt";
    ASSERT_NE(t.world().find("Sink")->get<engine::Animator>(), nullptr);
    EXPECT_TRUE(t.world().find("Sink")->get<engine::Animator>()->getBool("Shake"));
    // With the first step this makes 150 steps, 3 s, three times what one plate needs.
    stay(149);
    EXPECT_EQ(carried(), 2) << "cash lies on the floor: it is picked up first";
    EXPECT_FALSE(barShown());
    leave();
    // 500 steps are 10 s, longer than the 8 to 9 s that a piece lasts.
    t.frames(500, 0.02);  // the cash fades, never touched
    ASSERT_EQ(countNamed(t.world(), "Cash"), 0);
    // 52 steps are 1.04 s: enough for one plate, too short for the second.
    stay(52);
    EXPECT_EQ(carried(), 1) << "with no cash left the hands are not locked";
    EXPECT_EQ(t.prefs.getInt("arrow4"), 0) << "the washing step waits for the cash step";
    EXPECT_FALSE(TutorialRequest::canAnim);
}

TEST_F(Sink, EachPlateTakesTheWashingTimeAndTheLastOneEmptiesTheHands) {
    // With the cash step done, a finished wash may complete the washing step, arrow4.
    t.prefs.setInt("arrow3", 1);
    carryDirty(2);
    // 25 steps of 0.02 s are half of the 1 s washing time, hence a bar value of 0.5.
    stay(25);
    EXPECT_TRUE(barShown());
    EXPECT_NEAR(bar->value, 0.5f, 1e-4f);
    // 48 steps in total, 0.96 s: still just short of the first plate. The 3 steps after that cross
    // the 1 s mark.
    stay(23);
    EXPECT_EQ(carried(), 2);
    stay(3);
    EXPECT_EQ(carried(), 1);
    EXPECT_LT(bar->value, 0.1f) << "the bar starts again for the next plate";
    EXPECT_TRUE(soundPlaying(t.world(), "PiaSound"));
    EXPECT_EQ(t.prefs.getInt("arrow4"), 1);
    EXPECT_TRUE(TutorialRequest::canAnim);
    stay(52);
    EXPECT_EQ(plates->_numberPlateOn, 999);
    EXPECT_EQ(plates->numberDirtyPlateOn, 0);
    // The bar is hidden by a step that finds the hands empty, so one more is run after the last
    // plate.
    stay(1);
    EXPECT_FALSE(barShown()) << "empty hands hide the bar";
}

TEST_F(Sink, LeavingHalfWayStartsThePlateAgain) {
    t.prefs.setInt("arrow3", 1);
    carryDirty(1);
    stay(30);
    leave();
    EXPECT_FALSE(barShown());
    EXPECT_EQ(bar->value, 0.0f);
    stay(30);
    EXPECT_EQ(carried(), 1) << "30 + 30 steps would have finished the plate had progress been kept";
    // Counted from the return this makes 52 steps, a full washing time on its own.
    stay(22);
    EXPECT_EQ(carried(), 0);
}

TEST_F(Sink, EmptyHandsOrFoodKeepTheBarHidden) {
    t.prefs.setInt("arrow3", 1);
    // 999 comes first because the hands start empty; 2 is a food plate. Each stay of 60 steps
    // would be long enough to wash a plate.
    for (int code : {999, 2}) {
        SCOPED_TRACE(code);
        if (code != 999) plates->grabPlate(code);
        stay(60);
        EXPECT_FALSE(barShown());
        EXPECT_EQ(plates->_numberPlateOn, code);
        leave();
    }
}

TEST_F(Sink, AWashAfterTheTutorialStepLeavesTheFlagAlone) {
    t.prefs.setInt("arrow3", 1);
    t.prefs.setInt("arrow4", 1);
    carryDirty(1);
    stay(52);
    EXPECT_EQ(carried(), 0);
    EXPECT_FALSE(TutorialRequest::canAnim);
}

TEST_F(Sink, OtherVisitorsHideTheBarButADishwasherDoesNot) {
    t.prefs.setInt("arrow3", 1);
    engine::SceneObject* visitor = t.world().find("Visitor");
    for (auto [tag, hides] : {std::pair{"NPCDishes", false}, std::pair{"Untagged", true}}) {
        SCOPED_TRACE(tag);
        // Shown by hand, because nobody is washing: only then can the visitor's entry be seen to
        // hide it or leave it.
        bar->sceneObject().setActive(true);
        visitor->setTag(tag);
        visitor->setPosition({0, 0, 0});
        t.frames(2, 0.02);
        EXPECT_EQ(barShown(), !hides);
        visitor->setPosition({30, 0, 30});
        t.frames(1, 0.02);
    }
}

}  // namespace
