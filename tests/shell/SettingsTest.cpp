// The settings panel's joystick option and frame pacing, the map view, the frame-rate label
// and the panels opened from buttons.

#include <gtest/gtest.h>

#include "core/StoredKeys.h"
#include "engine/world/SceneFile.h"
#include "platform/UI.h"
#include "player/UpDownMovement.h"
#include "shell/ConfigsScript.h"
#include "shell/FPSShowScript.h"
#include "shell/MapScript.h"
#include "shell/PanelScript.h"
#include "support/TestWorld.h"

namespace {

// Tests the settings scripts in a small scene of their own, where the components name each other's
// objects in JSON. The fixture sets preferences and time scale, registers the script types, loads
// the scene and runs one frame, so every test begins after the scripts have started. Tests then
// call actions on the components directly, without buttons, and look at which objects and pictures
// are on. The frame-rate test instead steps time by chosen lengths.
const char* kSettingsScene = R"({"objects": [
  {"name": "Stick", "components": [{"type": "Joystick", "deadZone": 0}], "children": [
    {"name": "Base", "components": [{"type": "Image", "picture": "joystick_base"}]},
    {"name": "Handle", "components": [{"type": "Image", "picture": "joystick_handle"}]}]},
  {"name": "Player", "components": [{"type": "CharacterMover"}, {"type": "CapsuleCollider", "moving": true},
    {"type": "UpDownMovement", "_controller": "Player", "_joystick": "Stick"}]},
  {"name": "Settings", "components": [
    {"type": "ConfigsScript", "backHandleOBImage": "Stick/Base", "handleOBImage": "Stick/Handle", "imageCheck": "Tick"},
    {"type": "MapScript", "_mapCamOB": "MapCam", "_panelMapCam": "MapPanel", "_camPlayer": "PlayerCam",
     "_btnsToSetOff": ["ButtonA", "ButtonB"]},
    {"type": "PanelScript", "_panel": "Panel", "_playerMovement": "Player"}]},
  {"name": "Tick"},
  {"name": "PlayerCam"}, {"name": "MapCam", "active": false}, {"name": "MapPanel", "active": false},
  {"name": "ButtonA"}, {"name": "ButtonB"}, {"name": "Panel", "active": false},
  {"name": "FPS", "components": [{"type": "Label"}, {"type": "FPSShowScript", "_fpsText": "FPS", "_hudRefreshRate": 1}]}
]})";

// Keeps a world that is fully started once the constructor returns, with the parameters covering
// what has to be fixed before the scene loads.
struct SettingsScene {
    // A negative joystickKey leaves the preference missing. firstFrame is the length in seconds of
    // the one frame run here, which the frame-rate test needs to know because that frame is
    // already counted and shown.
    explicit SettingsScene(int joystickKey = -1, float timeScale = 1,
                           double firstFrame = 1.0 / 60) {
        t.time.setTimeScale(timeScale);
        if (joystickKey >= 0) t.prefs.setInt(keys::Joystick, joystickKey);
        // The scene text names these types, so they have to be registered before it is loaded.
        t.registry.add<UpDownMovement>();
        t.registry.add<ConfigsScript>();
        t.registry.add<MapScript>();
        t.registry.add<PanelScript>();
        t.registry.add<FPSShowScript>();
        t.world().loadSceneNow(engine::SceneFile::parse(kSettingsScene, "Fixture"));
        t.frames(1, firstFrame);
        configs = t.world().find("Settings")->get<ConfigsScript>();
    }
    engine::SceneObject* object(const char* name) { return t.world().findIncludingHidden(name); }
    // True only if both stick pictures and the tick are on. The two pictures must agree, which is
    // checked on each call, so false means that the pictures, the tick or both are off.
    bool picturesShown() {
        bool base = object("Stick/Base")->get<engine::Image>()->enabled();
        bool handle = object("Stick/Handle")->get<engine::Image>()->enabled();
        EXPECT_EQ(base, handle);
        return base && handle && object("Tick")->activeSelf();
    }

    testing_support::TestWorld t;
    ConfigsScript* configs = nullptr;
};

TEST(JoystickOption, StartTurnsVsyncOffAimsAt60FpsAndAppliesTheStoredChoice) {
    struct Case {
        int stored;  // -1: missing
        bool shown;
        int storedAfter;
    };
    // Any stored value but 0 counts as on and is rewritten as 1: 7 shows the pictures and leaves 1
    // behind. A missing key is created as 1 as well.
    for (Case c : {Case{-1, true, 1}, Case{1, true, 1}, Case{7, true, 1}, Case{0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "Joystick " << c.stored);
        SettingsScene s(c.stored);
        EXPECT_FALSE(s.t.time.vSync());
        EXPECT_EQ(s.t.time.targetFrameRate(), 60);
        EXPECT_EQ(s.picturesShown(), c.shown);
        EXPECT_EQ(s.t.prefs.getInt(keys::Joystick, -1), c.storedAfter);
    }
}

// Starts from the odd value 7 to show that the first press treats it as on and stores 0, and the
// second press stores 1.
TEST(JoystickOption, EachPressFlipsThePicturesAndTheTickWhileTheStickStillWalks) {
    SettingsScene s(7);
    ASSERT_TRUE(s.configs->runAction("clickBTNJoystick"));
    EXPECT_FALSE(s.picturesShown());
    EXPECT_EQ(s.t.prefs.getInt(keys::Joystick), 0);
    EXPECT_TRUE(s.object("Stick")->activeSelf()) << "only the pictures hide";

    engine::SceneObject* player = s.object("Player");
    const float x = player->position().x;
    // Feeds the stick directly while its pictures are hidden; the player must still move along x,
    // so hiding them must not disable the Joystick component.
    s.object("Stick")->get<engine::Joystick>()->setInput({1, 0});
    s.t.frames(10);
    EXPECT_GT(player->position().x, x + 0.5f);

    s.configs->clickBTNJoystick();
    EXPECT_TRUE(s.picturesShown());
    EXPECT_EQ(s.t.prefs.getInt(keys::Joystick), 1);
}

// Both directions check the same two groups of objects with opposite expectations, so an object
// left out of the closing step would show up here.
TEST(MapView, OpeningSwapsTheCamerasAndHidesTheButtonsAndClosingRestoresThem) {
    SettingsScene s;
    auto* map = s.object("Settings")->get<MapScript>();
    ASSERT_TRUE(map->runAction("camMapOn"));
    for (const char* name : {"PlayerCam", "ButtonA", "ButtonB"})
        EXPECT_FALSE(s.object(name)->activeSelf()) << name;
    for (const char* name : {"MapCam", "MapPanel"})
        EXPECT_TRUE(s.object(name)->activeSelf()) << name;
    ASSERT_TRUE(map->runAction("camMapOff"));
    for (const char* name : {"PlayerCam", "ButtonA", "ButtonB"})
        EXPECT_TRUE(s.object(name)->activeSelf()) << name;
    for (const char* name : {"MapCam", "MapPanel"})
        EXPECT_FALSE(s.object(name)->activeSelf()) << name;
}

// Opens by "open" and closes by "toggle", which shows that toggle follows the panel's present
// state; an unknown action is answered with false.
TEST(Panels, AnOpenPanelFreezesThePlayerUntilItCloses) {
    SettingsScene s;
    auto* panel = s.object("Settings")->get<PanelScript>();
    auto* movement = s.object("Player")->get<UpDownMovement>();
    ASSERT_TRUE(panel->runAction("open"));
    EXPECT_TRUE(s.object("Panel")->activeSelf());
    EXPECT_FALSE(movement->canMove);
    ASSERT_TRUE(panel->runAction("toggle"));
    EXPECT_FALSE(s.object("Panel")->activeSelf());
    EXPECT_TRUE(movement->canMove);
    EXPECT_FALSE(panel->runAction("explode"));
}

// The expected texts are the same at time scale 1 and 0, so the label has to count unscaled time;
// with scaled time it would stand still in the paused case.
TEST(FrameRateLabel, ShowsOneFramesRateOncePerRealSecondAlsoWhileTheGameIsPaused) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        // The first frame lasts 0.5 s, so its rate is 1 / 0.5 = 2 and the next refresh is due at
        // 1.5 s.
        SettingsScene s(-1, scale, 0.5);
        auto* label = s.object("FPS")->get<engine::Label>();
        EXPECT_EQ(label->text, "FPS: 2") << "the first frame shows its own rate";
        // Three frames of 0.3 s reach 0.5 + 0.9 = 1.4 s, just short of the period.
        s.t.frames(3, 0.3);  // real time 1.4 s
        EXPECT_EQ(label->text, "FPS: 2");
        // The refresh shows 1 / 0.25 = 4, not an average over the frames since the last one.
        s.t.frames(1, 0.25);  // 1.65 s: the period is over
        EXPECT_EQ(label->text, "FPS: 4") << "the rate of that single frame";
        // The new period runs from the refresh at 1.65 s, so the next is due at 2.65 s. Counting
        // from 1.5 s would already refresh at 2.55 s and break the next check.
        s.t.frames(3, 0.3);  // 2.55 s
        EXPECT_EQ(label->text, "FPS: 4");
        s.t.frames(1, 0.125);  // 2.675 s
        EXPECT_EQ(label->text, "FPS: 8");
    }
}

}  // namespace
