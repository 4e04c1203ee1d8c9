// The heads-up display: first-start keys, the move hint, the mission panel, the music, the
// balance label following the wallet, and the game reset.

#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "engine/world/SceneFile.h"
#include "platform/Localization.h"
#include "shell/UiManager.h"
#include "support/TestWorld.h"

namespace {

// The amount starts as "?", and the mission panel and the touch hint start hidden, so what the
// tests see later was put there by the code. Hud searches this text for the Touch entry and
// replaces it, so that entry's spelling and spacing must match the one there.
const char* kScene = R"({"objects": [
  {"name": "Localization", "components": [{"type": "LocalizationManager", "defaultLanguage": "en"}]},
  {"name": "Mixer", "components": [{"type": "AudioMixer"}]},
  {"name": "Sounds", "tag": "AudioManager", "components": [{"type": "AudioManager", "soundMixer": "Mixer",
    "sounds": [{"name": "DrumTrackMusic", "clip": "DrumTrackMusic.ogg", "loop": true},
               {"name": "AmbienceMusic", "clip": "AmbienceMusic.ogg", "loop": true}]}]},
  {"name": "HUD", "children": [
    {"name": "UiManager", "components": [{"type": "UiManager", "_moneyText": "HUD/Amount",
      "_textMission": "HUD/Mission/Text", "_textMissionName": "HUD/Mission/Name", "_missionOB": "HUD/Mission",
      "_touchOB": "HUD/Touch"}]},
    {"name": "Amount", "components": [{"type": "Label", "text": "?"}]},
    {"name": "Mission", "active": false, "children": [
      {"name": "Name", "components": [{"type": "Label"}]},
      {"name": "Text", "components": [{"type": "Label"}]}]},
    {"name": "Touch", "active": false}
  ]}
]})";

struct Hud {
    // Builds a world as one launch of the game: stored preferences first, then the component
    // types, then the scene and its first frame. The order matters, as the display reads its keys
    // while it starts.
    explicit Hud(testing_support::MemoryPreferences* stored = nullptr,
                 bool touchShownInScene = false) {
        // Copies the values, so what this launch writes doesn't reach the preferences it was
        // given.
        if (stored) t.prefs.values = stored->values;
        t.registry.add<engine::LocalizationManager>();
        t.registry.add<AudioManager>();
        t.registry.add<UiManager>();
        std::string scene = kScene;
        if (touchShownInScene) {
            const std::string hidden = R"("Touch", "active": false)";
            // If the text isn't found, find gives npos and replace throws, so a changed scene text
            // stops the test instead of quietly leaving the hint hidden.
            scene.replace(scene.find(hidden), hidden.size(), R"("Touch", "active": true)");
        }
        t.world().loadSceneNow(engine::SceneFile::parse(scene, "Fixture"));
        // The start steps run in this frame. Before it, the label and the keys aren't set yet.
        t.frames(1);
        hud = t.world().find("HUD/UiManager")->get<UiManager>();
    }
    std::string text(const char* path) {
        // Looks among hidden objects too, since the mission panel starts hidden.
        return t.world().findIncludingHidden(path)->get<engine::Label>()->text;
    }
    // Reads the object's own flag. A hidden parent doesn't change the answer.
    bool shown(const char* path) { return t.world().findIncludingHidden(path)->activeSelf(); }
    // Also gives false for a name that isn't in the list, so a misspelt name can't be told from a
    // silent sound.
    bool playing(const char* name) {
        for (auto& sound : AudioManager::find(t.world())->sounds)
            if (sound.name == name) return sound.source->isPlaying();
        return false;
    }

    testing_support::TestWorld t;
    // Points into the world held by t and is valid only as long as this Hud.
    UiManager* hud = nullptr;
};

TEST(HudStart, AFirstLaunchCreatesTheBalanceShowsTheHintAndTheMissionAndStartsBothMusics) {
    Hud h;
    EXPECT_EQ(h.t.prefs.getInt(keys::Dinheiro), 100);
    EXPECT_EQ(h.text("HUD/Amount"), "100");
    // The default of -1 shows that the key was really written: a missing key would not read as 0
    // here.
    EXPECT_EQ(h.t.prefs.getInt(keys::IndicationMove, -1), 0);
    EXPECT_TRUE(h.shown("HUD/Touch"));
    EXPECT_TRUE(h.shown("HUD/Mission"));
    EXPECT_EQ(h.text("HUD/Mission/Name"), "TUTORIAL 0/6");
    EXPECT_EQ(h.text("HUD/Mission/Text"), "Welcome to your restaurant!");
    EXPECT_TRUE(h.playing("DrumTrackMusic"));
    EXPECT_TRUE(h.playing("AmbienceMusic")) << "a missing mesa0 reads as paid";
}

TEST(HudStart, TheTouchHintIsShownWhileTheMoveHintIsDueAndOtherwiseKeepsItsSceneState) {
    struct Case {
        int indicationMove;  // -1: missing
        bool shownInScene;
        bool shown;
    };
    // A missing key and a 0 both show the hint. The two rows with 1 differ only in the scene and
    // keep what it says, so the code may show the hint but must not hide it.
    for (Case c : {Case{-1, false, true}, Case{0, false, true}, Case{1, false, false},
                   Case{1, true, true}}) {
        SCOPED_TRACE(testing::Message() << "IndicationMove " << c.indicationMove
                                        << ", shown in scene " << c.shownInScene);
        testing_support::MemoryPreferences stored;
        // For -1 nothing is stored, which leaves the key missing instead of holding -1.
        if (c.indicationMove >= 0) stored.setInt(keys::IndicationMove, c.indicationMove);
        Hud h(&stored, c.shownInScene);
        EXPECT_EQ(h.shown("HUD/Touch"), c.shown);
        // A missing key is created as 0, and an existing one keeps its value.
        EXPECT_EQ(h.t.prefs.getInt(keys::IndicationMove, -1),
                  c.indicationMove < 0 ? 0 : c.indicationMove);
    }
}

TEST(HudStart, TheAmbienceStartsOnlyOnceTheFirstTableIsPaidOff) {
    // The key holds what is still to be paid for the table: at 0 it is paid off, at 250 it is not.
    for (int mesa0 : {0, 250}) {
        SCOPED_TRACE(testing::Message() << "mesa0 " << mesa0);
        testing_support::MemoryPreferences stored;
        stored.setInt(keys::PlaceFirstTable, mesa0);
        stored.setInt(keys::Dinheiro, 730);
        Hud h(&stored);
        EXPECT_EQ(h.text("HUD/Amount"), "730") << "an existing balance is kept";
        EXPECT_TRUE(h.playing("DrumTrackMusic"));
        EXPECT_EQ(h.playing("AmbienceMusic"), mesa0 == 0);
    }
}

TEST(HudBalance, TheLabelFollowsEverySuccessfulChangeOfTheWalletOnly) {
    Hud h;
    // 100 from the first launch and 25 make 125. The label follows without another frame, so it is
    // updated within the call.
    DinheirosScript::addMoneyPlayerprefs(h.t.prefs, 25);
    EXPECT_EQ(h.text("HUD/Amount"), "125");
    // Taking the whole balance, 125 of 125, is refused, so the wallet and the label both stay as
    // they are.
    EXPECT_FALSE(DinheirosScript::removeMoneyPlayerprefs(h.t.prefs, 125));
    EXPECT_EQ(h.text("HUD/Amount"), "125");
    // Adding has no such limit: a negative amount goes through and takes 125 down to -75.
    DinheirosScript::addMoneyPlayerprefs(h.t.prefs, -200);
    EXPECT_EQ(h.text("HUD/Amount"), "-75") << "a plain decimal with its minus sign";
}

TEST(HudBalance, ADisabledOrDestroyedHudLeavesNoHandlerOnTheWalletEvent) {
    // The event is static and shared by every world in the process, so the test compares with the
    // count it started from and doesn't expect zero.
    const std::size_t before = DinheirosScript::OnChangeMoney.size();
    {
        Hud h;
        EXPECT_EQ(DinheirosScript::OnChangeMoney.size(), before + 1);
        h.hud->setEnabled(false);
        EXPECT_EQ(DinheirosScript::OnChangeMoney.size(), before);
        // The wallet now holds 105, but the disabled display no longer listens and its label stays
        // at 100.
        DinheirosScript::addMoneyPlayerprefs(h.t.prefs, 5);
        EXPECT_EQ(h.text("HUD/Amount"), "100");
    }
    {
        Hud h;
        // Hides the parent and not the component's own object, so the detaching must also work
        // through the hierarchy.
        h.t.world().find("HUD")->setActive(false);
        EXPECT_EQ(DinheirosScript::OnChangeMoney.size(), before)
            << "hiding the interface detaches it too";
    }
    { Hud h; }
    // The display in the block just above was destroyed while enabled, so its destruction has to
    // remove the handler. One left behind would be called on a dead object.
    EXPECT_EQ(DinheirosScript::OnChangeMoney.size(), before);
}

TEST(HudBalance, AHiddenAndShownHudFollowsTheWalletAgain) {
    Hud h;
    engine::SceneObject* hud = h.t.world().find("HUD");
    hud->setActive(false);
    DinheirosScript::addMoneyPlayerprefs(h.t.prefs, 20);
    // Showing it again must read the balance afresh, since the change to 120 came while no handler
    // was attached.
    hud->setActive(true);
    EXPECT_EQ(h.text("HUD/Amount"), "120") << "the balance changed while hidden";
    DinheirosScript::addMoneyPlayerprefs(h.t.prefs, 5);
    EXPECT_EQ(h.text("HUD/Amount"), "125");
    // A second round shows that attaching works each time and not just once.
    hud->setActive(false);
    hud->setActive(true);
    DinheirosScript::addMoneyPlayerprefs(h.t.prefs, 5);
    EXPECT_EQ(h.text("HUD/Amount"), "130");
}

TEST(HudReset, ResetDeletesEveryKeyAndTheSaveFileQuitsAndTheNextLaunchIsAFirstLaunch) {
    testing_support::MemoryPreferences firstLaunch;
    {
        Hud fresh;
        // Keeps the preferences a first launch leaves behind, as the measure for the launch after
        // the reset. The block ends that launch before the next one begins.
        firstLaunch.values = fresh.t.prefs.values;
    }

    testing_support::MemoryPreferences played;
    played.setInt(keys::Dinheiro, 5000);
    played.setInt(keys::IndicationMove, 1);
    played.setInt(keys::PlaceFirstTable, 0);
    played.setInt(keys::Joystick, 0);
    played.setString(keys::Language, "es");
    played.setFloat(keys::SecsToPressDouble, 12.5f);
    Hud h(&played);
    // The save file is a store apart from the preferences, so the reset has to clear both.
    h.t.saveFile.save(keys::DailyStreak, 4);
    // Stops the test if the action isn't known, since the checks below would then only describe a
    // reset that never ran.
    ASSERT_TRUE(h.hud->runAction("resetGame"));
    EXPECT_TRUE(h.t.prefs.values.empty());
    EXPECT_FALSE(h.t.saveFile.fileExists());
    EXPECT_TRUE(h.t.app.quitRequested());

    // Starts from the preferences as the reset left them, which are empty, so each key must be
    // created again.
    Hud relaunch(&h.t.prefs);
    // Compares the whole set of keys and values, so a leftover key fails as much as a wrong value.
    EXPECT_EQ(relaunch.t.prefs.values, firstLaunch.values);
    EXPECT_EQ(relaunch.text("HUD/Amount"), "100");
    EXPECT_TRUE(relaunch.shown("HUD/Touch"));
}

}  // namespace
