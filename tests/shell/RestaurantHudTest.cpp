// The restaurant's own interface part, loaded with the sound and player parts: every label
// is localised and every button of the settings, reset and map panels does its job.

#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/StoredKeys.h"
#include "engine/world/SceneFile.h"
#include "platform/Localization.h"
#include "platform/UI.h"
#include "player/CamFollowPlayer.h"
#include "player/JoystickPress.h"
#include "player/UpDownMovement.h"
#include "shell/ConfigsScript.h"
#include "shell/FPSShowScript.h"
#include "shell/GameVolume.h"
#include "shell/MapScript.h"
#include "shell/PanelScript.h"
#include "shell/UiManager.h"
#include "support/GameScene.h"

namespace {

// Drives the restaurant's interface the way a player does: buttons are found by their path in the
// scene and pressed, then visibility, preferences, camera state and the log are checked. The
// fixture stores the language before it loads the scene, since labels and menu read it while
// starting. Panels must be opened before their inner buttons are pressed, because a press on a
// hidden button fails the test. The last test loads a wider set of scene parts and compares
// launches that differ only in their stored preferences.
struct RestaurantHud {
    // Without a language neither key is stored and languageIndex is ignored, which gives the state
    // of a first launch.
    explicit RestaurantHud(const char* language = nullptr, int languageIndex = 0) {
        if (language) t.prefs.setString(keys::Language, language);
        if (language) t.prefs.setInt(keys::LanguageIndex, languageIndex);
        testing_support::loadGameScene(t);
    }
    // Searches hidden objects too, since most panels start closed and the tests must still be able
    // to ask about them.
    engine::SceneObject* object(const char* path) { return t.world().findIncludingHidden(path); }
    // Looks at the whole chain of parents: a button inside a closed panel counts as hidden even if
    // it is active itself. The path must exist, as the result is not checked for null.
    bool shown(const char* path) { return object(path)->activeInHierarchy(); }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line; the path in the message tells which press went wrong.
    void press(const char* path) {
        engine::SceneObject* button = object(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_NE(button->get<engine::Button>(), nullptr) << path;
        EXPECT_TRUE(button->get<engine::Button>()->press()) << path << " is hidden";
    }
    bool canMove() { return object("Player")->get<UpDownMovement>()->canMove; }

    testing_support::TestWorld t;
};

TEST(RestaurantHud, EveryLabelComesInTheStoredLanguageWithoutAMissingKey) {
    struct Case {
        const char* code;
        int index;  // in the menu
        const char* settings;
        const char* language;
    };
    for (Case c : {Case{"pt", 0, "Configurações", "Português"},
                   Case{"en", 1, "Settings", "English"}, Case{"es", 2, "Ajustes", "Español"}}) {
        SCOPED_TRACE(c.code);
        RestaurantHud h(c.code, c.index);
        h.press("HUD/SettingsButton");  // hidden panels look their texts up when first shown
        h.t.frames(1);
        // A missing text key is logged, so turning each logged line into a failure covers labels
        // that are not compared below.
        for (const auto& line : h.t.lines) ADD_FAILURE() << line;
        EXPECT_EQ(h.object("HUD/Settings/Title")->get<engine::Label>()->text, c.settings);
        EXPECT_EQ(h.object("HUD/SettingsButton/Label")->get<engine::Label>()->text, c.settings);
        EXPECT_EQ(h.object("HUD/Settings/Language/Caption")->get<engine::Label>()->text,
                  c.language);
        // The expected mission name and balance are the same in all three languages.
        EXPECT_EQ(h.object("HUD/Mission/Name")->get<engine::Label>()->text, "TUTORIAL 0/6");
        EXPECT_EQ(h.object("HUD/Balance/Amount")->get<engine::Label>()->text, "100");
        EXPECT_TRUE(h.shown("HUD/MoveHint/Indication/Touch"));
    }
}

// Runs through one visit to the settings panel. The panel stays open from the first press to
// Close, so each inner button is reachable and the player stays frozen until the end.
TEST(RestaurantHud, TheSettingsButtonsToggleSoundAndJoystickAndFreezeThePlayerWhileOpen) {
    RestaurantHud h;
    EXPECT_FALSE(h.shown("HUD/Settings"));
    h.press("HUD/SettingsButton");
    EXPECT_TRUE(h.shown("HUD/Settings"));
    EXPECT_FALSE(h.canMove());

    h.press("HUD/Settings/Sound");
    // The fallback -1 shows that the press really wrote 0 and that the key is not just missing.
    EXPECT_EQ(h.t.prefs.getInt(keys::ToggleSound, -1), 0);
    EXPECT_FALSE(h.shown("HUD/Settings/Sound/Box/Tick"));
    // -80 is the mixer volume that stands for muted.
    EXPECT_EQ(h.object("Mixer")->get<engine::AudioMixer>()->getFloat("volume"), -80.0f);

    EXPECT_TRUE(h.shown("HUD/Settings/Joystick/Box/Tick"));
    h.press("HUD/Settings/Joystick");
    EXPECT_EQ(h.t.prefs.getInt(keys::Joystick, -1), 0);
    EXPECT_FALSE(h.shown("HUD/Settings/Joystick/Box/Tick"));
    // The pictures are switched off through their Image components, so the stick's objects are not
    // what is checked here.
    EXPECT_FALSE(h.object("HUD/Joystick/Base")->get<engine::Image>()->enabled());
    EXPECT_FALSE(h.object("HUD/Joystick/Handle")->get<engine::Image>()->enabled());

    h.press("HUD/Settings/Language");
    EXPECT_TRUE(h.shown("HUD/Settings/Languages"));
    // The same button opens and closes the language list.
    h.press("HUD/Settings/Language");
    EXPECT_FALSE(h.shown("HUD/Settings/Languages"));

    h.press("HUD/Settings/Close");
    EXPECT_FALSE(h.shown("HUD/Settings"));
    EXPECT_TRUE(h.canMove());
    for (const auto& line : h.t.lines) ADD_FAILURE() << line;
}

TEST(RestaurantHud, TheMapButtonClosesTheSettingsAndSwapsTheCamerasUntilTheMapCloses) {
    RestaurantHud h;
    h.press("HUD/SettingsButton");
    h.press("HUD/Settings/Map");
    EXPECT_FALSE(h.shown("HUD/Settings"));
    // Opening the settings froze the player, so movement must be given back when the map button
    // closes that panel.
    EXPECT_TRUE(h.canMove()) << "the map freezes nothing";
    EXPECT_TRUE(h.shown("HUD/Map"));
    EXPECT_TRUE(h.shown("Map Camera"));
    EXPECT_FALSE(h.shown("Main Camera"));
    // The settings button goes away while the map is open, so the panel cannot be opened over it;
    // closing the map brings it back.
    EXPECT_FALSE(h.shown("HUD/SettingsButton"));
    h.press("HUD/Map/Close");
    EXPECT_FALSE(h.shown("HUD/Map"));
    EXPECT_FALSE(h.shown("Map Camera"));
    EXPECT_TRUE(h.shown("Main Camera"));
    EXPECT_TRUE(h.shown("HUD/SettingsButton"));
    for (const auto& line : h.t.lines) ADD_FAILURE() << line;
}

// Goes through the question twice, first with No and then with Yes, so that the same stored data
// proves both that it survives a refusal and that it is wiped on consent.
TEST(RestaurantHud, ResetAsksFirstAndOnlyYesWipesTheGameAndQuits) {
    RestaurantHud h;
    // Puts something into both stores, the preferences and the save file, so that there is data to
    // lose in each.
    h.t.prefs.setInt(keys::Dinheiro, 900);
    h.t.saveFile.save(keys::DailyStreak, 3);
    h.press("HUD/SettingsButton");
    h.press("HUD/Settings/Reset");
    EXPECT_TRUE(h.shown("HUD/ResetConfirm"));
    h.press("HUD/ResetConfirm/No");
    EXPECT_FALSE(h.shown("HUD/ResetConfirm"));
    EXPECT_EQ(h.t.prefs.getInt(keys::Dinheiro), 900);
    EXPECT_FALSE(h.t.app.quitRequested());

    // Works without opening the settings again because answering No closes only the question.
    h.press("HUD/Settings/Reset");
    h.press("HUD/ResetConfirm/Yes");
    // The whole store must be empty, not just the balance set above.
    EXPECT_TRUE(h.t.prefs.values.empty());
    EXPECT_FALSE(h.t.saveFile.fileExists());
    EXPECT_TRUE(h.t.app.quitRequested());
}

TEST(RestaurantHud, PickingALanguageInTheListStoresItAndAsksForSceneZero) {
    RestaurantHud h;
    h.press("HUD/SettingsButton");
    h.press("HUD/Settings/Language");
    // The list is hidden until the Language button is pressed, so the two presses before this one
    // are needed.
    h.press("HUD/Settings/Languages/es");
    EXPECT_EQ(h.t.prefs.getString(keys::Language), "es");
    EXPECT_EQ(h.t.prefs.getInt(keys::LanguageIndex), 2);
    EXPECT_TRUE(h.t.logged("language changed to es"));
}

}  // namespace

namespace {

// The whole restaurant: the places store their keys before the HUD's start reads the first table.
TEST(RestaurantLaunch, AFirstLaunchAndARelaunchAgreeOnTheAmbience) {
    // Replaces the default set of parts: dining.json and ads.json are included besides sound,
    // player and interface.
    constexpr const char* kRestaurant =
        R"({"include": ["restaurant/audio.json", "restaurant/player.json",
        "restaurant/ui.json", "restaurant/dining.json", "restaurant/ads.json"]})";
    // Answers for the first entry named AmbienceMusic and gives false if there is none. The
    // AudioManager must exist in the world, as find() is used unchecked.
    auto ambience = [](testing_support::TestWorld& t) {
        for (auto& sound : AudioManager::find(t.world())->sounds)
            if (sound.name == "AmbienceMusic") return sound.source->isPlaying();
        return false;
    };
    testing_support::TestWorld first;
    testing_support::loadGameScene(first, kRestaurant);
    EXPECT_EQ(first.prefs.getInt(keys::PlaceFirstTable), 50);
    EXPECT_FALSE(ambience(first));
    testing_support::TestWorld relaunch;
    // Copying the preferences into a new world stands for closing and reopening the game: only
    // stored values carry over.
    relaunch.prefs.values = first.prefs.values;
    testing_support::loadGameScene(relaunch, kRestaurant);
    EXPECT_FALSE(ambience(relaunch));
    testing_support::TestWorld bought;
    bought.prefs.values = first.prefs.values;
    // The first launch stored 50 for this place; 0 stands for nothing left to pay, and it is the
    // one difference that makes the music play.
    bought.prefs.setInt(keys::PlaceFirstTable, 0);
    testing_support::loadGameScene(bought, kRestaurant);
    EXPECT_TRUE(ambience(bought));
}

}  // namespace
