// Carried plates: the plate code and the models in the hands, food counters, the bin and the
// full-stack indicator.

#include "DiningFixture.h"

using namespace dining_fixture;
using testing_support::TestWorld;

namespace {

// Every test calls load() first; until then both pointers are null. The model lists and the
// indicator they lead to come from player() in the shared fixture code.
struct CarriedPlates : ::testing::Test {
    // canAnim is static and would keep its value from an earlier test, so it is cleared here. The
    // player starts at (-40, 0, -40), clear of the counters and the bin, so the closing frame ends
    // with no zone entered.
    void load(json objects) {
        registerDining(t.registry);
        t.world().loadSceneNow(engine::SceneFile::parse(scene(std::move(objects)), "Fixture"));
        playerObject = t.world().find("Player");
        plates = playerObject->get<SurgirPratosScript>();
        TutorialRequest::canAnim = false;
        t.frames(1, 0.02);
    }
    // Physics steps are 0.02 s: frames of 0.02 s give one zone report each.
    void standAt(const char* name, int steps = 1) {
        // The named object has to be in the loaded scene, because the result of find is used
        // unchecked.
        playerObject->setPosition(t.world().find(name)->position());
        t.frames(steps, 0.02);
    }
    void walkAway() {
        playerObject->setPosition({-40, 0, -40});
        t.frames(1, 0.02);
    }
    // Checks the invariants between the code and the shown models.
    void expectHands(int code, int dirtyCount) {
        // Codes used here: 999 is empty hands, 0 is a stack of dirty plates, and another number is
        // the food whose model sits at that index.
        EXPECT_EQ(plates->_numberPlateOn, code);
        // Code 0 is excluded so that Hold0 stays hidden while dirty plates are carried. Code 999
        // lies past the seven models, so no index matches it and all must be hidden.
        for (int i = 0; i < static_cast<int>(plates->platesHoldGO.size()); ++i)
            EXPECT_EQ(plates->platesHoldGO[i]->activeSelf(), code != 0 && i == code)
                << "food model " << i;
        for (int i = 0; i < static_cast<int>(plates->dirtyPlates.size()); ++i)
            EXPECT_EQ(plates->dirtyPlates[i]->activeSelf(), i < dirtyCount) << "dirty plate " << i;
        // The field holds the index of the top plate, not a count: three plates give 2. One plate
        // and none both give 0, so only the model loop above tells those two apart.
        EXPECT_EQ(plates->numberDirtyPlateOn, dirtyCount > 0 ? dirtyCount - 1 : 0);
    }

    TestWorld t;
    engine::SceneObject* playerObject = nullptr;
    SurgirPratosScript* plates = nullptr;
};

// The object is named one below its plate code: counter(4, 3) is "Counter3" at x = 3 and hands out
// code 4. Its zone is 1.4 wide, so counters at x = 0 and x = 3 leave a gap from 0.7 to 2.3 and the
// player is never in both.
json counter(int plateCode, float x) {
    return {{"name", "Counter" + std::to_string(plateCode - 1)},
            {"position", {x, 0, 0}},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1.4, 1, 1.2}}},
              {{"type", "GrabFoodItem"}, {"_plateNumber", plateCode}}}}};
}

json bin() {
    return {{"name", "Bin"},
            {"position", {0, 0, 6}},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}},
              {{"type", "TrashScript"}}}}};
}

TEST_F(CarriedPlates, OperationsMoveBetweenEmptyFoodAndADirtyStackKeepingTheModelsInStep) {
    load(json::array({player(3)}));
    expectHands(999, 0);
    plates->grabPlate(3);
    expectHands(3, 0);
    plates->grabPlate(5);
    expectHands(5, 0);
    // Food in the hands refuses a dirty plate, so code 5 has to survive the call.
    plates->grabDirtyPlates();
    expectHands(5, 0);
    plates->grabNothing();
    expectHands(999, 0);
    // Four grabs against a capacity of three: the last is refused and the stack stays at three.
    for (int i = 1; i <= 4; ++i) plates->grabDirtyPlates();
    expectHands(0, 3);
    EXPECT_FALSE(plates->_maxOb->activeSelf())
        << "a refused plate alone does not show the indicator";
    plates->grabPlate(2);
    expectHands(0, 3);
    // Two washes take the stack from three to one. The third empties the hands and brings back
    // code 999, and a fourth with nothing left must change nothing.
    plates->washDish();
    plates->washDish();
    expectHands(0, 1);
    plates->washDish();
    expectHands(999, 0);
    plates->washDish();
    expectHands(999, 0);
}

TEST_F(CarriedPlates, ACounterHandsItsPlateOnEnteringOnlyAndNotOverDirtyPlates) {
    load(json::array({player(), counter(1, 0), counter(4, 3)}));
    EXPECT_FALSE(soundPlaying(t.world(), "PickFoodSound"));
    standAt("Counter0");
    expectHands(1, 0);
    EXPECT_EQ(t.prefs.getInt("arrow0"), 1);
    EXPECT_TRUE(TutorialRequest::canAnim);
    EXPECT_TRUE(soundPlaying(t.world(), "PickFoodSound")) << "taking a plate is heard";

    standAt("Counter3");
    expectHands(4, 0);
    // The code is changed by hand while the player stands in the zone. If the counter gave its
    // plate again during the next five steps, the 2 would turn back into 4.
    plates->grabPlate(2);
    standAt("Counter3", 5);
    EXPECT_EQ(plates->_numberPlateOn, 2) << "staying in the zone gives no new plate";

    // Leaving first makes the next standAt a fresh entry, so the refusal that follows is due to
    // the dirty plate and not to having stayed inside.
    walkAway();
    plates->grabNothing();
    plates->grabDirtyPlates();
    standAt("Counter0");
    expectHands(0, 1);
}

TEST_F(CarriedPlates, TheFirstCounterStepIsWrittenOnceAndLaterVisitsLeaveTheTutorialAlone) {
    load(json::array({player(), counter(1, 0)}));
    // A stored 1 marks the step as done before the visit; the plate is still handed over, but
    // canAnim has to stay false.
    t.prefs.setInt("arrow0", 1);
    standAt("Counter0");
    EXPECT_FALSE(TutorialRequest::canAnim);
    expectHands(1, 0);
}

TEST_F(CarriedPlates, TheBinTurnsFoodIntoOneDirtyPlateAndIgnoresEverythingElse) {
    load(json::array({player(), bin()}));
    struct Case {
        const char* what;
        int codeBefore;
        int dirtyBefore;
        int codeAfter;
        int dirtyAfter;
    };
    for (const Case& c : {Case{"food", 4, 0, 0, 1}, Case{"empty hands", 999, 0, 999, 0},
                          Case{"dirty plates", 0, 2, 0, 2}}) {
        SCOPED_TRACE(c.what);
        // The player must be out of the zone before the hands are set up, or the bin could act on
        // them early. The food case also leaves one dirty plate behind, which the washing below
        // removes before the next case.
        walkAway();
        // Each wash takes one plate off the stack; a stack that never empties fails, not hangs.
        for (std::size_t washes = 0;
             plates->_numberPlateOn == 0 && washes <= plates->dirtyPlates.size(); ++washes)
            plates->washDish();
        ASSERT_NE(plates->_numberPlateOn, 0) << "washing never emptied the hands";
        plates->grabNothing();
        for (int i = 0; i < c.dirtyBefore; ++i) plates->grabDirtyPlates();
        if (c.codeBefore != 0 && c.codeBefore != 999) plates->grabPlate(c.codeBefore);
        // Five steps in the zone show that the exchange happens once: food 4 becomes one dirty
        // plate, and the remaining steps add no second.
        standAt("Bin", 5);
        expectHands(c.codeAfter, c.dirtyAfter);
    }
}

TEST_F(CarriedPlates, TheFullStackIndicatorShowsForOneAndAHalfSecondsWithoutRestarting) {
    load(json::array({player()}));
    plates->maxObNow();
    EXPECT_TRUE(plates->_maxOb->activeSelf());
    t.frames(50, 0.02);  // 1 s
    plates->maxObNow();
    // The first request ends at 1.5 s. Had the second one, made at 1 s, restarted the timer, the
    // indicator would stay up until 2.5 s and still show at 1.6 s.
    t.frames(30, 0.02);  // 1.6 s after the first request
    EXPECT_FALSE(plates->_maxOb->activeSelf()) << "the second request did not restart the timer";
    plates->maxObNow();
    EXPECT_TRUE(plates->_maxOb->activeSelf()) << "a request after it went down shows it again";
}

TEST_F(CarriedPlates, TheIndicatorFacesTheScreen) {
    load(json::array({player()}));
    // The indicator is a child of the player and would turn with it. The dot product of two unit
    // vectors is 1 only when they point the same way, so this checks pitch as well as yaw.
    playerObject->setYaw(130);
    t.frames(1);
    const glm::vec3 cameraForward = t.world().find("Main Camera")->forward();
    const glm::vec3 indicatorForward = plates->_maxOb->forward();
    EXPECT_NEAR(glm::dot(cameraForward, indicatorForward), 1.0f, 1e-4f);
}

}  // namespace
