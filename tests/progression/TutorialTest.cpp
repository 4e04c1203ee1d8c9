// The tutorial: the panel's steps, the pointer and the markers, read from the step flags every
// frame.

#include "ProgressionFixture.h"
#include "core/TutorialRequest.h"
#include "shell/TutorialScript.h"

using namespace progression_fixture;

namespace {

// Markers 0..4 along +x at 10, 20, ... and the pointer, under "Tutorial"; the panel with its
// labels.
json tutorial() {
    json children = json::array(), markers = json::array();
    // Marker i stands at x = 10 * (i + 1), so Marker0 is at 10 and Marker4 at 50. Only Marker0
    // starts active, and the paths are collected in the same order because the script receives
    // them as a list.
    for (int i = 0; i < 5; ++i) {
        children.push_back({{"name", "Marker" + std::to_string(i)},
                            {"position", {10.0 * (i + 1), 0, 0}},
                            {"active", i == 0}});
        markers.push_back("Tutorial/Marker" + std::to_string(i));
    }
    children.push_back({{"name", "Pointer"}, {"active", false}});
    json panel = {{"name", "Panel"},
                  {"active", false},
                  {"components", {{{"type", "Animator"}, {"controller", "panel"}}}},
                  {"children",
                   {{{"name", "Name"}, {"components", {{{"type", "Label"}}}}},
                    {{"name", "Text"}, {"components", {{{"type", "Label"}}}}}}}};
    json script = {{"type", "TutorialScript"},           {"_prefabsArrows", markers},
                   {"_ArrowPlayer", "Tutorial/Pointer"}, {"_player", "Player"},
                   {"_textMissionName", "Panel/Name"},   {"_textMission", "Panel/Text"},
                   {"_panelMission", "Panel"},           {"_animatorTutorial", "Panel"}};
    // The panel is a root object beside "Tutorial", not a child of it, so it can still be
    // inspected after the tutorial has removed itself.
    return json::array(
        {panel, {{"name", "Tutorial"}, {"components", {script}}, {"children", children}}});
}

struct Tutorial : ::testing::Test {
    // Starts the tutorial with whatever is already in t.prefs, so flags a test sets before this
    // call act as progress saved by an earlier launch. The request flag is static and outlives a
    // test, hence the reset. The first frame runs with the player at its far corner; afterwards it
    // stands at the origin, from where marker 0 lies straight along +x.
    void start(json extra = json::array()) {
        TutorialRequest::canAnim = false;
        json objects = tutorial();
        for (const json& object : extra) objects.push_back(object);
        load(t, objects);
        t.frames(1, 0.02);
        player = t.world().find("Player");
        player->setPosition({0, 0, 0});
    }
    // Finds inactive objects too, so a null result means the object is gone, while a hidden one is
    // still returned with activeSelf() false.
    engine::SceneObject* object(const char* path) { return t.world().findIncludingHidden(path); }
    bool pointerShown() {
        return object("Tutorial/Pointer") && object("Tutorial/Pointer")->activeSelf();
    }
    std::string title() { return object("Panel/Name")->get<engine::Label>()->text; }
    void frames(int n = 1) { t.frames(n, 0.02); }

    testing_support::TestWorld t;
    engine::SceneObject* player = nullptr;
};

TEST_F(Tutorial, AFirstLaunchShowsStepOneAfterThePanelsTurnAndPointsAtTheFirstMarker) {
    start();
    EXPECT_TRUE(object("Panel")->activeSelf());
    EXPECT_EQ(title(), "");
    // 12 frames of 0.02 s make 0.24 s, just past the end of the turn; the title stays empty until
    // then.
    frames(12);  // the panel slides out and in over 0.2 s
    EXPECT_EQ(title(), "TUTORIAL 1/6");
    EXPECT_EQ(object("Panel/Text")->get<engine::Label>()->text, "Pick up food at the counter");
    EXPECT_TRUE(pointerShown());
    EXPECT_NEAR(object("Tutorial/Pointer")->forward().x, 1, 1e-3) << "turned toward marker 0";
}

TEST_F(Tutorial, EachRequestAdvancesThePanelByOneStep) {
    start();
    frames(12);
    for (int step = 2; step <= 5; ++step) {
        // The flag is a one-shot request: the test raises it, and the tutorial has to lower it
        // again once it has taken the step, or one request would advance the panel repeatedly.
        TutorialRequest::canAnim = true;
        frames(12);
        EXPECT_EQ(title(), "TUTORIAL " + std::to_string(step) + "/6");
        EXPECT_FALSE(TutorialRequest::canAnim);
    }
}

TEST_F(Tutorial, ThePointerHidesNearItsMarkerAndLaterStepsOverrideIt) {
    start();
    // Marker 0 is at x = 10, so the player is now 0.5 away from it.
    player->setPosition({9.5, 0, 0});
    frames();
    EXPECT_FALSE(pointerShown()) << "within 1.5 of marker 0";
    player->setPosition({0, 0, 0});
    frames();
    EXPECT_TRUE(pointerShown());
    // Steps 1 to 3 done in one go: steps 2 and 3 point on, step 4 hides the pointer again.
    for (const char* key : {"arrow0", "arrow1", "arrow2"}) t.prefs.setInt(key, 1);
    frames(2);
    EXPECT_FALSE(pointerShown());
    EXPECT_EQ(object("Tutorial/Marker0"), nullptr);
    EXPECT_EQ(object("Tutorial/Marker2"), nullptr);
    t.prefs.setInt("arrow3", 1);
    frames();
    EXPECT_TRUE(object("Tutorial/Marker3")->activeSelf());
    EXPECT_TRUE(pointerShown());
}

TEST_F(Tutorial, EachDoneStepRemovesItsMarkerAndShowsTheNext) {
    // Markers by state after the flag is set, one step after the other: '-' removed, 'o' shown,
    // '.' hidden. The cash step (after arrow2) has no marker of its own.
    struct Case {
        const char* flag;
        const char* markers;
    };
    // Character i of the string belongs to marker i: "-o..." means marker 0 is destroyed, marker 1
    // is shown and the other three are hidden. Flags stay set from one case to the next, so the
    // cases build on each other and their order matters.
    const Case cases[] = {{nullptr, "o...."},  {"arrow0", "-o..."}, {"arrow1", "--o.."},
                          {"arrow2", "---.."}, {"arrow3", "---o."}, {"arrow4", "----o"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "none");
        // The first case has no flag and checks the state right after the start.
        if (c.flag) t.prefs.setInt(c.flag, 1);
        frames(2);
        for (int i = 0; i < 5; ++i) {
            const engine::SceneObject* marker =
                object(("Tutorial/Marker" + std::to_string(i)).c_str());
            const char seen = !marker ? '-' : marker->activeSelf() ? 'o' : '.';
            EXPECT_EQ(seen, c.markers[i]) << "marker " << i;
        }
    }
}

TEST_F(Tutorial, DuringTheCashStepThePointerTurnsTowardTheNearestCash) {
    // The two pieces lie on opposite sides of the player, 5 away along -z and 8 away along +z, so
    // the sign of the pointer's forward z tells which one was chosen. A lifetime of 100 s keeps
    // both in place for the few frames the test runs.
    json near = {{"name", "NearCash"},
                 {"position", {0, 0, -5}},
                 {"components", {{{"type", "GrabMoneyScript"}, {"_secondsToDisappear", 100}}}}};
    json far = {{"name", "FarCash"},
                {"position", {0, 0, 8}},
                {"components", {{{"type", "GrabMoneyScript"}, {"_secondsToDisappear", 100}}}}};
    start(json::array({near, far}));
    // With arrow0 to arrow2 done and arrow3 still open, the tutorial is in its cash step.
    for (const char* key : {"arrow0", "arrow1", "arrow2"}) t.prefs.setInt(key, 1);
    frames(2);
    EXPECT_TRUE(pointerShown());
    EXPECT_NEAR(object("Tutorial/Pointer")->forward().z, -1, 1e-3) << "toward the nearer piece";
    object("NearCash")->destroy();
    object("FarCash")->destroy();
    frames(2);
    EXPECT_FALSE(pointerShown()) << "no cash left to point at";
}

TEST_F(Tutorial, AFlagOfTwoMatchesNeitherTest) {
    start();
    // A step counts as done at exactly 1, not at any nonzero value: with 2, marker 0 is not
    // removed and marker 1 is not brought up.
    t.prefs.setInt("arrow0", 2);
    frames(2);
    EXPECT_NE(object("Tutorial/Marker0"), nullptr) << "not destroyed as done";
    EXPECT_FALSE(object("Tutorial/Marker1")->activeSelf());
}

TEST_F(Tutorial, AnUnfinishedTutorialStartsAgainFromStepOne) {
    // arrow5 is missing here, so the saved progress counts as unfinished and the start clears the
    // flags back to 0, whatever step had been reached.
    for (const char* key : {"arrow0", "arrow1", "arrow2", "arrow3"}) t.prefs.setInt(key, 1);
    start();
    for (const char* key : {"arrow0", "arrow1", "arrow2", "arrow3", "arrow4"})
        EXPECT_EQ(t.prefs.getInt(key), 0) << key;
    frames(12);
    EXPECT_EQ(title(), "TUTORIAL 1/6");
}

TEST_F(Tutorial, AFinishedTutorialRemovesItselfAndKeepsTheFlags) {
    // arrow1 and arrow2 are left unset on purpose: arrow5 alone marks the tutorial as finished,
    // and the other flags have to survive as they were.
    for (const char* key : {"arrow0", "arrow3", "arrow4", "arrow5"}) t.prefs.setInt(key, 1);
    start();
    frames();
    EXPECT_EQ(object("Tutorial"), nullptr);
    EXPECT_FALSE(object("Panel")->activeSelf()) << "the mission card is kept for what comes next";
    EXPECT_EQ(t.prefs.getInt("arrow3"), 1) << "the sink stays open";
    EXPECT_EQ(t.prefs.getInt("arrow4"), 1);
}

TEST_F(Tutorial, BuyingTheFirstTableEndsTheRunningTutorial) {
    start();
    frames(12);
    // A panel request is raised together with the final flag, so the end of the tutorial has to
    // win over the pending step and leave the panel hidden.
    t.prefs.setInt("arrow5", 1);
    TutorialRequest::canAnim = true;
    frames(2);
    EXPECT_EQ(object("Tutorial"), nullptr);
    EXPECT_FALSE(object("Panel")->activeSelf());
}

}  // namespace
