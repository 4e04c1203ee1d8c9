// Playing scripts on fixture scenes: waiting for a playable scene, walking around a wall to a
// zone, failing when a zone cannot be reached, leaving zones, pressing buttons, waiting for
// conditions, and the failure line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/script/ScriptRunner.h"
#include "app/script/ScriptWalker.h"
#include "engine/world/SceneFile.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

namespace {

/// Walks its object with the joystick as the player's movement does: (h, 0, v) times speed.
class JoystickWalker : public engine::Component {
  public:
    // Units a second. The distances and frame counts in the tests below are worked out from this
    // 4.
    float speed = 4.0f;
    // Follows the first joystick found and stands still without one. The step is scaled by the
    // frame time, so 60 frames of 1/60 s at full tilt cover 4 units. It needs a CharacterMover on
    // the same object.
    void onStep() override {
        std::vector<engine::Joystick*> sticks = world().findComponents<engine::Joystick>(true);
        if (sticks.empty()) return;
        glm::vec3 direction(sticks[0]->horizontal(), 0.0f, sticks[0]->vertical());
        sceneObject().get<engine::CharacterMover>()->move(direction * speed * time().deltaTime());
    }
    void fields(engine::FieldVisitor& f) override { f("speed", speed); }
};

/// Counts how often something entered its zone.
class EnterCounter : public engine::Component {
  public:
    int entered = 0;
    // Counts entries and not frames spent inside, so one visit gives 1.
    void onTriggerEnter(engine::Collider&) override { ++entered; }
    void fields(engine::FieldVisitor& f) override { f("entered", entered); }
};

/// Taken away when something touches its zone, as a cash piece is.
class Pickup : public engine::Component {
  public:
    // Destroys the object that carries it, so a walk towards it loses its target at the moment of
    // contact.
    void onTriggerEnter(engine::Collider&) override { sceneObject().destroy(); }
};

/// A button action that counts its presses in the preference "clicks".
class Clicker : public engine::Component {
  public:
    // An unknown action name gives an empty function. The returned one holds a pointer to this
    // component and may only be called while the component lives.
    std::function<void()> buttonAction(std::string_view name) override {
        if (name != "click") return {};
        return [this] { prefs().setInt("clicks", prefs().getInt("clicks") + 1); };
    }
};

/// Stores "ready" = 1 once `delay` game seconds have passed.
class DelayedKey : public engine::Component {
  public:
    float delay = 1.0f;
    // Compares with the world's own clock, which has been running since the scene was set up and
    // not since a script began. After the delay it writes the same 1 on every step.
    void onStep() override {
        if (time().time() >= delay) prefs().setInt("ready", 1);
    }
    void fields(engine::FieldVisitor& f) override { f("delay", delay); }
};

// A 20 x 20 floor with a wall from x = -6 to 6 at z = 0 between the player (z = -3) and the goal
// (z = 3), a zone shut in by four walls (the vault), and a nearer zone beside the player.
constexpr const char* kRoom = R"({
  "objects": [
    { "name": "Floor", "components": [ { "type": "NavFloor", "size": [20, 0, 20] } ] },
    { "name": "Wall", "components": [ { "type": "BoxCollider", "size": [12, 1, 0.4] } ] },
    { "name": "Player", "tag": "Player", "position": [0, 0, -3],
      "components": [ { "type": "CapsuleCollider", "radius": 0.3, "moving": true },
                      { "type": "CharacterMover" }, { "type": "JoystickWalker" } ] },
    { "name": "Stick", "components": [ { "type": "Joystick" } ] },
    { "name": "Goal", "position": [0, 0, 3], "yaw": 30,
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1] }, { "type": "EnterCounter" } ] },
    { "name": "Side", "position": [4, 0, -3],
      "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 }, { "type": "EnterCounter" } ] },
    { "name": "Post", "position": [-3, 0, -5] },
    { "name": "Coin", "position": [3, 0, -7],
      "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.3 }, { "type": "Pickup" } ] },
    { "name": "Vault", "position": [-7, 0, 6],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1] } ] },
    { "name": "VaultN", "position": [-7, 0, 7.6], "components": [ { "type": "BoxCollider", "size": [3.6, 1, 0.2] } ] },
    { "name": "VaultS", "position": [-7, 0, 4.4], "components": [ { "type": "BoxCollider", "size": [3.6, 1, 0.2] } ] },
    { "name": "VaultW", "position": [-8.6, 0, 6], "components": [ { "type": "BoxCollider", "size": [0.2, 1, 3.6] } ] },
    { "name": "VaultE", "position": [-5.4, 0, 6], "components": [ { "type": "BoxCollider", "size": [0.2, 1, 3.6] } ] },
    { "name": "Clock", "components": [ { "type": "DelayedKey", "delay": 1.0 } ] },
    { "name": "Counter", "components": [ { "type": "Clicker" } ] },
    { "name": "Panel", "children": [
      { "name": "Ok", "components": [ { "type": "Button",
          "clicks": [ { "target": "Counter", "component": "Clicker", "action": "click" } ] } ] },
      { "name": "Greyed", "components": [ { "type": "Button", "interactable": false,
          "clicks": [ { "target": "Counter", "component": "Clicker", "action": "click" } ] } ] },
      { "name": "Off", "active": false, "components": [ { "type": "Button",
          "clicks": [ { "target": "Counter", "component": "Clicker", "action": "click" } ] } ] },
      { "name": "Title", "components": [ { "type": "Label", "text": "Menu" } ] } ] }
  ]
})";

struct Played {
    int exitCode;
    std::string failure;  // what went to the error stream
    // Frames played at 60 a second, so 30 means half a second of game time.
    int frames;
};

class ScriptRunning : public ::testing::Test {
  protected:
    void SetUp() override {
        // The component types are registered before the load because the room names them.
        t.registry.add<JoystickWalker>();
        t.registry.add<EnterCounter>();
        t.registry.add<Clicker>();
        t.registry.add<Pickup>();
        t.registry.add<DelayedKey>();
        t.world().loadSceneNow(engine::SceneFile::parse(kRoom, "Room"));
        t.world().frame(0);  // the room's start steps, as the game runs them before a script begins
    }

    /// Plays a script as the headless runner does, at 60 frames a second, for at most a minute;
    /// beforeFrame(N) runs before frame N (from 0), where a test can change the scene.
    Played play(std::string_view script, const std::function<void(int)>& beforeFrame = {}) {
        // The stream is declared before the runner that writes to it, so it outlives it. The name
        // "test.script" is what each failure line starts with.
        std::ostringstream err;
        ScriptRunner runner(parseScript(script), "test.script", err);
        int frames = 0;
        // 3600 frames are a minute. The loop ends early when the script is done or has failed. A
        // script cut off at the limit still has exit code 0, so tests also look at its effects or
        // its frames.
        for (; frames < 3600 && !runner.finished() && runner.exitCode() == 0; ++frames) {
            if (beforeFrame) beforeFrame(frames);
            // The runner acts on both sides of the world's frame: what it does before the frame,
            // such as tilting the joystick, is seen by the components in that same frame.
            runner.beforeFrame(t.world());
            t.world().frame(1.0 / 60);
            runner.afterFrame(t.world());
        }
        return {runner.exitCode(), err.str(), frames};
    }

    // Finds hidden objects too, which the tests need to show the player again. The name must exist
    // in the room, as the result is dereferenced at once.
    engine::SceneObject& object(const char* name) { return *t.world().findIncludingHidden(name); }
    glm::vec3 player() { return object("Player").position(); }
    bool inZone(const char* name) {
        // Tests the player's position, a point, against the zone, so merely touching the zone's
        // edge with the capsule is not enough. The object needs a collider.
        return zoneContains(*object(name).get<engine::Collider>(), player());
    }
    glm::vec2 stick() {
        auto* joystick = object("Stick").get<engine::Joystick>();
        return {joystick->horizontal(), joystick->vertical()};
    }
    // Gives -1 for a missing key, which tells "never written" from a stored 0.
    int pref(const char* key) { return t.prefs.getInt(key, -1); }

    testing_support::TestWorld t;
};

TEST_F(ScriptRunning, GotoWalksAroundTheWallIntoTheZoneAndReleasesTheJoystick) {
    // The short wait runs six more frames after the walk, so the entry can be counted before the
    // expect reads it.
    Played run = play("goto Goal timeout 20\nwait 0.1\nexpect Goal.EnterCounter.entered == 1\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_TRUE(inZone("Goal")) << "at " << player().x << ", " << player().z;
    EXPECT_EQ(stick(), glm::vec2(0.0f));
    // 6 units at 4 units a second take 1.5 s, or 90 frames. A walk that isn't longer than that
    // must have gone through the wall.
    EXPECT_GT(run.frames, 60 * 6 / 4)
        << "the way round the wall is longer than the 6 units straight through";
}

TEST_F(ScriptRunning, GotoReachesNearestCarriersAndObjectsWithoutAZone) {
    // The two entry counts show which carrier was chosen. Post has no collider, so the last goto
    // has no zone to enter and must end by distance alone.
    Played run = play(
        "goto nearest:EnterCounter\n"  // Side, 4 away, not Goal behind the wall
        "wait 0.1\n"
        "expect Side.EnterCounter.entered == 1\n"
        "expect Goal.EnterCounter.entered == 0\n"
        "goto Post\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_LE(floorDistance(player(), object("Post").position()), 0.5f);
}

TEST_F(ScriptRunning, GotoANearestCarrierThatIsTakenOnTheWayEndsTheWalk) {
    // The coin destroys itself on contact, before the walk has ended by itself. The goto must take
    // that as arrival and not as a missing target, or the expect would never run.
    Played run = play("goto nearest:Pickup timeout 10\nexpect count:Pickup == 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    // The player's radius of 0.3 and the coin's 0.3 touch at 0.6, so 0.7 leaves a little room for
    // the last step.
    EXPECT_LT(floorDistance(player(), glm::vec3(3, 0, -7)), 0.7f)
        << "it was touched, not left behind";
    // The world is kept between two plays, so the coin is still gone and the same command now
    // fails at its start.
    EXPECT_EQ(play("goto nearest:Pickup\n").failure,
              "test.script:1: goto nearest:Pickup: found no active object carrying Pickup\n");
}

TEST_F(ScriptRunning, GotoAnUnreachableZoneTimesOutWithOneClearLine) {
    // Four walls close the vault in, so no route leads there. The press after it must not run.
    Played run = play("wait 0.5\ngoto Vault timeout 8\npress Panel/Ok\n");
    EXPECT_EQ(run.exitCode, ScriptRunner::kFailedExitCode);
    // The position where the player ends up isn't fixed, so only the text before and after it is
    // checked.
    EXPECT_TRUE(
        run.failure.starts_with("test.script:2: goto Vault timeout 8: found the player at "))
        << run.failure;
    EXPECT_TRUE(run.failure.ends_with(" from Vault's zone after 8 s\n")) << run.failure;
    EXPECT_EQ(std::count(run.failure.begin(), run.failure.end(), '\n'), 1);
    EXPECT_EQ(pref("clicks"), -1) << "nothing runs after the failure";
    // A failed walk has to let go of the joystick as well, or the player would walk on.
    EXPECT_EQ(stick(), glm::vec2(0.0f));
    // 0.5 s of waiting and 8 s of walking make 8.5 s, or 510 frames.
    EXPECT_NEAR(run.frames, 60 * 8.5, 2);
}

TEST_F(ScriptRunning, GotoAnObjectThatIsNotThereFails) {
    Played run = play("goto Nowhere\n");
    EXPECT_EQ(run.failure, "test.script:1: goto Nowhere: found no active object \"Nowhere\"\n");
    EXPECT_EQ(play("goto nearest:Slider\n").failure,
              "test.script:1: goto nearest:Slider: found no active object carrying Slider\n");
}

TEST_F(ScriptRunning, LeaveWalksOutOfTheZonesOrAwayFromTheLastTarget) {
    // Without seconds, leave ends as soon as the player is out of the zone that the goto entered.
    Played run = play("goto Side\nleave\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_FALSE(inZone("Side"));
    EXPECT_EQ(stick(), glm::vec2(0.0f));

    run = play("goto Side\nleave 1\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    // One second covers 4 units. The walk may start anywhere within the zone's radius of 0.5, and
    // 3 allows for that and for a slow start.
    EXPECT_GT(floorDistance(player(), object("Side").position()), 3.0f)
        << "a second at 4 units a second";
}

TEST_F(ScriptRunning, LeaveForSomeSecondsNeedsAnEarlierGoto) {
    // With seconds, leave walks away from the last goto's target, so without one it has no
    // direction to take and fails at once.
    EXPECT_EQ(play("leave 1\n").failure,
              "test.script:1: leave 1: found no earlier goto to walk away from\n");
}

TEST_F(ScriptRunning, AxesHoldTheJoystickForTheTimeThenRelease) {
    glm::vec3 start = player();
    Played run = play("axes 1 0 0.5\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    // 0.5 s at 60 frames a second is exactly 30 frames: the command that ends the script costs no
    // extra frame.
    EXPECT_EQ(run.frames, 30);
    // 4 units a second for half a second make 2 units. The other axis must stay still, which the
    // next check holds to a much smaller tolerance.
    EXPECT_NEAR(player().x - start.x, 2.0f, 0.1f) << "half a second along +x at 4 units a second";
    EXPECT_NEAR(player().z, start.z, 1e-4f);
    EXPECT_EQ(stick(), glm::vec2(0.0f));

    // Taken again because the first walk has moved the player. A quarter of a second at full tilt
    // is 1 unit, towards negative z.
    start = player();
    play("axes 0 -1 0.25\n");
    EXPECT_NEAR(player().z - start.z, -1.0f, 0.1f) << "the vertical axis walks along z";
}

TEST_F(ScriptRunning, PressRunsTheButtonsActionsAndRefusesHiddenOrGreyedButtons) {
    // Two presses in a row must each run the action once, which takes the count from missing to 1
    // and then 2.
    Played run = play("press Panel/Ok\npress Panel/Ok\nexpect pref:clicks == 2\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;

    struct Case {
        const char* name;
        const char* found;
    };
    // Off and Greyed carry the same click action as Ok, so a press that got through would raise
    // the count checked at the end.
    const Case refused[] = {
        {"Panel/Off", "Panel/Off hidden"},
        {"Panel/Greyed", "Panel/Greyed not interactable"},
        {"Panel/Title", "Panel/Title has no Button"},
        {"Panel/Gone", "no object \"Panel/Gone\""},
    };
    for (const Case& c : refused) {
        // The script has no line end here, so a last line without one must still run.
        run = play(std::string("press ") + c.name);
        EXPECT_EQ(run.exitCode, ScriptRunner::kFailedExitCode) << c.name;
        EXPECT_EQ(run.failure,
                  std::string("test.script:1: press ") + c.name + ": found " + c.found + "\n");
    }
    EXPECT_EQ(pref("clicks"), 2) << "refused presses run nothing";
}

TEST_F(ScriptRunning, UntilWaitsForTheConditionAndFailsAfterItsTimeout) {
    // No script has run before this one, so the world's clock stands near zero and the key comes
    // after about 60 frames.
    Played run = play("until pref:ready == 1 timeout 5\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_NEAR(run.frames, 60, 2) << "the key appears after a second";

    // The key stays at 1, so this can only time out, after 1.5 s or 90 frames. The failure names
    // the value found and not just the time that passed.
    run = play("until pref:ready == 2 timeout 1.5\n");
    EXPECT_EQ(run.failure,
              "test.script:1: until pref:ready == 2 timeout 1.5: found 1 after 1.5 s\n");
    EXPECT_NEAR(run.frames, 90, 2);
}

TEST_F(ScriptRunning, AFailedExpectStopsTheRunWithTheValueFound) {
    t.prefs.setInt("Dinheiro", 100);
    Played run = play(
        "expect pref:Dinheiro == 100\nexpect pref:Dinheiro == 150   # wrong on purpose\nwait 5\n");
    EXPECT_EQ(run.exitCode, ScriptRunner::kFailedExitCode);
    // The script's trailing comment is not repeated in the failure line.
    EXPECT_EQ(run.failure, "test.script:2: expect pref:Dinheiro == 150: found 100\n");
    EXPECT_LE(run.frames, 1) << "the wait never began";
}

TEST_F(ScriptRunning, WaitLetsGameSecondsPassAndTheLogIsReadFromTheStart) {
    // Written before the runner exists, so the expect below passes only if the runner reads the
    // whole log and not just what is added later.
    t.log.info("before the script");
    Played run = play(
        "wait 1\n"
        "expect log contains \"before the script\"\n"
        "press Panel/Gone\n");
    // The wait accounts for all 60 frames. The expect and the press after it run without a frame
    // of their own.
    EXPECT_EQ(run.frames, 60);
    EXPECT_TRUE(run.failure.starts_with("test.script:3:")) << run.failure;

    t.log.info("during the script");
    EXPECT_EQ(play("expect log contains \"during the script\"\n").exitCode, 0);
}

TEST_F(ScriptRunning, DumpWritesTheStateAndFailsOnAnUnwritableFile) {
    // The process id keeps test runs at the same time from writing to one file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("script-dump-" + std::to_string(::getpid()) + ".json");
    // The path is quoted because a temporary folder may have a space in its name, which would
    // split it into two words.
    Played run = play("wait 0.5\ndump \"" + file.string() + "\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    std::ifstream in(file);
    nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["frame"], 1 + 30);  // the set-up frame, then half a second
    EXPECT_FALSE(dump["objects"].empty());
    std::filesystem::remove(file);

    // A missing folder is not created. The command fails with its reason instead.
    run = play("dump /no/such/folder/dump.json\n");
    EXPECT_EQ(run.failure,
              "test.script:1: dump /no/such/folder/dump.json: found the file cannot be written\n");
}

TEST_F(ScriptRunning, TheFirstCommandWaitsUntilThePlayerCanWalk) {
    // As while the loading screen is up: no player yet, and it appears a second later.
    object("Player").setActive(false);
    // Frames 0 to 59 have no player and the script doesn't start. From frame 60 the wait takes its
    // 30 frames, which makes 90 in all.
    Played run = play("wait 0.5\n", [&](int frame) {
        if (frame == 60) object("Player").setActive(true);
    });
    EXPECT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_NEAR(run.frames, 60 + 30, 1) << "the wait began with the player";

    // Once begun, the script does not wait again when the player goes away.
    run = play("wait 0.5\ngoto Goal\n", [&](int frame) {
        if (frame == 10) object("Player").setActive(false);
    });
    EXPECT_EQ(run.failure, "test.script:2: goto Goal: found no object tagged \"Player\"\n");
    EXPECT_EQ(run.frames, 30);
}

TEST_F(ScriptRunning,
       WithoutAJoystickOrAPlayerTheScriptBeginsAfterTheLoadingTimeoutAndWalkingFails) {
    // The timeout is in seconds, so it is turned into frames at the 60 a second that play() uses.
    const int timeoutFrames = static_cast<int>(ScriptRunner::kLoadingTimeout * 60);
    object("Stick").destroy();
    // Runs a frame after the destroy, so that the joystick is gone before the script looks for it.
    t.frames(1);
    // The script isn't held up for good by a missing joystick: it begins when the timeout is over,
    // and axes then fails on its first try.
    Played run = play("axes 1 0 1\n");
    EXPECT_EQ(run.failure, "test.script:1: axes 1 0 1: found no Joystick in the open scenes\n");
    EXPECT_NEAR(run.frames, timeoutFrames, 1);

    // Replaces the room with a scene that has a joystick but no player, the other half of what a
    // script waits for.
    t.world().loadSceneNow(engine::SceneFile::parse(
        R"({"objects": [{"name": "Stick", "components": [{"type": "Joystick"}]}]})", "Bare"));
    // The expect needs no player and passes once the script has begun. The goto after it is the
    // first command to miss one.
    run = play("expect count:Joystick == 1\ngoto Stick\n");
    EXPECT_EQ(run.failure, "test.script:2: goto Stick: found no object tagged \"Player\"\n");
    EXPECT_NEAR(run.frames, timeoutFrames, 1);
}

}  // namespace
