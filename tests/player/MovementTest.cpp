// Walking with the joystick, the move hint and the following camera, in a small fixture scene.

#include <gtest/gtest.h>

#include <cmath>

#include "core/StoredKeys.h"
#include "engine/world/SceneFile.h"
#include "platform/Animation.h"
#include "player/CamFollowPlayer.h"
#include "player/JoystickPress.h"
#include "player/UpDownMovement.h"
#include "support/TestWorld.h"

namespace {

// Runs the player's walking, the move hint and the following camera in a scene built from the JSON
// below. PlayerScene loads it and keeps pointers to the player, its movement and the joystick. A
// test then sets the stick, which stays as set until changed, advances whole frames and reads back
// positions, animator flags and stored preferences. Delays are counted in frames of 0.125 s: 8
// make a second, 4 the 0.5 s of timeStopped and 48 the hint's 6 s.
constexpr double kFrame = 0.125;  // exact in binary, so countdowns end on a known frame

// The player starts 2 units above the floor so that the constant fall can be seen.
const char* kScene = R"({"objects": [
  {"name": "Stick", "components": [{"type": "Joystick", "deadZone": 0}]},
  {"name": "Player", "tag": "Player", "position": [1, 2, -4], "components": [
    {"type": "CharacterMover"},
    {"type": "CapsuleCollider", "moving": true, "radius": 0.35},
    {"type": "UpDownMovement", "_controller": "Player", "_joystick": "Stick", "_playerAnim": "Player/Skin",
     "_Speed": 4, "timeStopped": 0.5}],
   "children": [{"name": "Skin", "components": [{"type": "Animator", "controller": "character"}]}]},
  {"name": "Anchor", "position": [1, 0, -4]},
  {"name": "Camera", "position": [1, 16, -17], "rotation": [50, 0, 0],
   "components": [{"type": "CamFollowPlayer", "_OBToFollowTransform": "Player", "_OBAllPlayerTransform": "Anchor"}]},
  {"name": "Hint", "components": [
    {"type": "JoystickPress", "_IndicationOB": "Hint/Indication", "_indicationOBAnim": "Hint/Indication", "upDownMov": "Player"}],
   "children": [{"name": "Indication", "components": [{"type": "Animator", "controller": "hint"}]}]}
]})";

struct PlayerScene {
    // Separate from construction so that a test can first store a preference or pass an altered
    // scene. The three script types are registered before loading because the JSON names them by
    // string.
    void load(const char* scene = kScene) {
        t.registry.add<UpDownMovement>();
        t.registry.add<JoystickPress>();
        t.registry.add<CamFollowPlayer>();
        t.world().loadSceneNow(engine::SceneFile::parse(scene, "Fixture"));
        player = t.world().find("Player");
        movement = player->get<UpDownMovement>();
        stick = t.world().find("Stick")->get<engine::Joystick>();
        t.frames(1, kFrame);  // start steps; the player lands on the floor
    }
    bool walkAnim() {
        return t.world().find("Player/Skin")->get<engine::Animator>()->getBool("Walk");
    }
    // The search has to include hidden objects, as the tests also ask for the indication once it
    // has been dismissed.
    engine::SceneObject* indication() { return t.world().findIncludingHidden("Hint/Indication"); }

    testing_support::TestWorld t;
    // These three are null until load() has run, and point into the world that t owns.
    engine::SceneObject* player = nullptr;
    UpDownMovement* movement = nullptr;
    engine::Joystick* stick = nullptr;
};

// A test either calls load() on the fixture itself or leaves it unloaded and makes a fresh
// PlayerScene for each case, so that position, yaw and preferences do not carry over.
struct Walking : ::testing::Test, PlayerScene {};

TEST_F(Walking, AnyPushMovesAtFullSpeedAndFacesTheWayOfTheStick) {
    struct Case {
        glm::vec2 axes;
        // In degrees: 0 faces +z and 90 faces +x, the stick's y axis being the world's z.
        float yaw;
    };
    const Case cases[] = {
        {{1, 0}, 90}, {{0.05f, 0}, 90}, {{0, -0.3f}, 180}, {{-0.2f, 0.2f}, -45}, {{0, 1}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.axes.x << ", " << c.axes.y);
        PlayerScene run;
        run.load();
        const glm::vec3 start = run.player->position();
        run.stick->setInput(c.axes);
        run.t.frames(8, kFrame);  // one second
        const glm::vec3 moved = run.player->position() - start;
        EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 4.0f, 1e-3f)
            << "the scene's _Speed, whatever the push";
        // Only the direction of the push counts: (-0.2, 0.2) becomes about (-2.83, 2.83), still 4
        // units in the one second.
        const glm::vec2 expected = glm::normalize(c.axes) * 4.0f;
        EXPECT_NEAR(moved.x, expected.x, 1e-3f);
        EXPECT_NEAR(moved.z, expected.y, 1e-3f);
        EXPECT_NEAR(run.movement->angleY, c.yaw, 1e-3f);
        EXPECT_NEAR(run.player->yaw(), c.yaw, 1e-3f);
        EXPECT_TRUE(run.walkAnim());
        EXPECT_FALSE(run.movement->isNotWalking);
    }
}

TEST_F(Walking, TheFallStartsAtStartAndKeepsThePlayerOnTheFloor) {
    load();
    EXPECT_EQ(movement->_velocity, glm::vec3(0, -100, 0));
    // The scene places the player at height 2; the single frame inside load() has already brought
    // it down to 0.
    EXPECT_FLOAT_EQ(player->position().y, 0.0f);
}

TEST_F(Walking, ReleasingDropsWalkAtOnceWhileStandingStillFollowsAfterTimeStopped) {
    load();
    stick->setInput({1, 0});
    t.frames(2, kFrame);
    stick->setInput({0, 0});
    // The delay counts from this frame: 0.125 s after it, 0.375 s after two more, and exactly 0.5
    // s after the fourth, when isNotWalking turns true.
    t.frames(1, kFrame);
    EXPECT_FALSE(walkAnim()) << "the walk animation stops in the release frame";
    EXPECT_FALSE(movement->isNotWalking);
    t.frames(2, kFrame);
    EXPECT_FALSE(movement->isNotWalking) << "0.375 s of the 0.5 s delay";
    t.frames(1, kFrame);
    EXPECT_TRUE(movement->isNotWalking);
}

TEST_F(Walking, AFrozenPlayerIgnoresTheStickStandsStillAtOnceAndDoesNotFall) {
    load();
    stick->setInput({0, 1});
    t.frames(2, kFrame);
    ASSERT_TRUE(walkAnim());
    // Lifted 3 units, the player would show a fall; the stick also stays pushed, so a step would
    // show too.
    player->setPosition(player->position() + glm::vec3(0, 3, 0));
    const glm::vec3 held = player->position();

    movement->canMove = false;
    t.frames(4, kFrame);
    EXPECT_EQ(player->position(), held) << "neither walked nor fell";
    EXPECT_FALSE(walkAnim());
    EXPECT_TRUE(movement->isNotWalking);

    movement->canMove = true;
    t.frames(1, kFrame);
    EXPECT_FLOAT_EQ(player->position().y, 0.0f) << "falls again once free";
}

TEST_F(Walking, APlayerWithoutASkinAnimatorStillWalks) {
    std::string scene = kScene;
    const std::string skin = R"("_playerAnim": "Player/Skin",)";
    // Cuts only the reference, leaving the Skin object in the scene. The text must match kScene
    // exactly, since replace throws when find returns npos.
    scene.replace(scene.find(skin), skin.size(), "");
    load(scene.c_str());
    ASSERT_FALSE(movement->_playerAnim);
    const float startX = player->position().x;
    stick->setInput({1, 0});
    t.frames(8, kFrame);
    EXPECT_NEAR(player->position().x - startX, 4.0f, 1e-3f);
    stick->setInput({0, 0});
    t.frames(4, kFrame);
    EXPECT_TRUE(movement->isNotWalking);
}

TEST_F(Walking, TheCameraKeepsItsStartingOffsetFromThePlayerAndNeverTurns) {
    load();
    engine::SceneObject* camera = t.world().find("Camera");
    const glm::quat rotation = camera->rotation();
    stick->setInput({1, 1});
    t.frames(8, kFrame);
    // The scene's camera at (1, 16, -17) less the landed player at (1, 0, -4) gives (0, 16, -13).
    // The height is measured from the floor; from the starting height of 2 it would be 14.
    const glm::vec3 offset = camera->position() - player->position();
    EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 16.0f, 1e-4f);
    EXPECT_NEAR(offset.z, -13.0f, 1e-4f);
    EXPECT_EQ(camera->rotation(), rotation);
}

TEST_F(Walking, TheFirstStepPlaysTheHintEndAndSixSecondsLaterDismissesItForGood) {
    // Also on a launch where the hint was already dismissed: it is hidden at start, and the
    // first step still runs the whole sequence, storing 1 again.
    for (int stored : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "IndicationMove " << stored);
        PlayerScene run;
        // Has to be stored before load(), whose start step decides from it whether the indication
        // is shown.
        run.t.prefs.setInt(keys::IndicationMove, stored);
        run.load();
        EXPECT_EQ(run.indication()->activeSelf(), stored == 0);
        auto* hint = run.t.world().find("Hint")->get<JoystickPress>();
        auto* anim = run.indication()->get<engine::Animator>();

        run.t.frames(4, kFrame);
        EXPECT_FALSE(hint->canDo) << "nothing happens before the player walks";
        run.t.prefs.deleteKey(keys::IndicationMove);  // so that the sequence's own write shows

        run.stick->setInput({0, 1});
        run.t.frames(1, kFrame);
        run.stick->setInput({0, 0});
        EXPECT_TRUE(hint->canDo);
        EXPECT_TRUE(anim->getBool("EndAnim"));
        // The 6 s are counted from the frames after the walking one: 47 leave the sequence at
        // 5.875 s and the 48th ends it.
        run.t.frames(47, kFrame);  // 5.875 s of game time
        EXPECT_FALSE(run.t.prefs.hasKey(keys::IndicationMove));
        EXPECT_EQ(run.indication()->activeSelf(), stored == 0);
        run.t.frames(1, kFrame);
        EXPECT_EQ(run.t.prefs.getInt(keys::IndicationMove), 1);
        EXPECT_FALSE(run.indication()->activeSelf());
    }
}

TEST_F(Walking, TheHintSequenceRunsOncePerLaunchAndWaitsOnGameTime) {
    load();
    auto* anim = indication()->get<engine::Animator>();
    stick->setInput({0, 1});
    t.frames(1, kFrame);
    stick->setInput({0, 0});
    t.time.setTimeScale(0);
    // At normal speed 100 frames would be 12.5 s, twice what the sequence needs. The default of -1
    // below tells a missing key from a stored 0.
    t.frames(100, kFrame);
    EXPECT_EQ(t.prefs.getInt(keys::IndicationMove, -1), -1)
        << "paused game time holds the sequence";
    t.time.setTimeScale(1);
    t.frames(48, kFrame);
    ASSERT_EQ(t.prefs.getInt(keys::IndicationMove), 1);

    // Wipes both traces of the first run, so that a second one would show in either; the 60 frames
    // below, 7.5 s, would let it finish.
    t.prefs.setInt(keys::IndicationMove, 0);
    anim->setBool("EndAnim", false);
    stick->setInput({0, 1});
    t.frames(60, kFrame);
    EXPECT_FALSE(anim->getBool("EndAnim")) << "a second walk starts nothing";
    EXPECT_EQ(t.prefs.getInt(keys::IndicationMove), 0);
}

}  // namespace
