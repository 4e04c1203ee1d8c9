// The restaurant's own player part with the interface: the HUD joystick walks the player at
// the scene's speed, and the camera frames the player from high up on the -z side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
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

// Checks the player and camera as the restaurant scene itself sets them up, so the speed and the
// camera's placing come from the scene and not from a fixture. Each test builds a Restaurant,
// which loads the scene and looks up both objects. It then pushes the HUD joystick, runs frames
// and measures how far the player went or how the camera sits relative to it.
struct Restaurant {
    Restaurant() {
        testing_support::loadGameScene(t);
        player = t.world().find("Player");
        camera = t.world().find("Main Camera");
    }
    /// Degrees between the camera's view direction and the line to the player.
    float offCentre() {
        glm::vec3 toPlayer = glm::normalize(player->position() - camera->position());
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp. The factor turns radians into degrees.
        return std::acos(std::clamp(glm::dot(toPlayer, camera->forward()), -1.0f, 1.0f)) *
               57.29578f;
    }

    testing_support::TestWorld t;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* camera = nullptr;
};

TEST(RestaurantPlayer, TheHudJoystickWalksThePlayerAlongTheWorldAxesAtTheScenesSpeed) {
    Restaurant r;
    auto* movement = r.player->get<UpDownMovement>();
    ASSERT_TRUE(movement->_controller && movement->_joystick && movement->_playerAnim);
    const glm::vec3 start = r.player->position();
    r.t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({1, 0});
    r.t.frames(30);
    // The 30 default frames make half a second, so the player covers half of _Speed.
    EXPECT_NEAR(r.player->position().x - start.x, movement->_Speed * 0.5f, 1e-3f)
        << "screen-right is world +x";
    EXPECT_NEAR(r.player->position().z, start.z, 1e-4f);
    EXPECT_TRUE(r.player->get<engine::CapsuleCollider>()->moving);
}

TEST(RestaurantPlayer, TheCameraLooksDownAtThePlayerFromTheMinusZSideWhereverThePlayerWalks) {
    Restaurant r;
    const glm::vec3 offset = r.camera->position() - r.player->position();
    EXPECT_GT(offset.y, 10.0f) << "high up";
    EXPECT_LT(offset.z, -5.0f) << "on the -z side";
    EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
    // Degrees below the horizontal: 0 for a level view, 90 for one straight down.
    const float pitch = std::asin(-r.camera->forward().y) * 57.29578f;
    EXPECT_GT(pitch, 35.0f);
    EXPECT_LT(pitch, 65.0f) << "a three-quarter view, not top-down";
    EXPECT_LT(r.offCentre(), 10.0f)
        << "near the middle of the view (it looks a little ahead of the player)";

    r.t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({-0.6f, 0.8f});
    r.t.frames(60);
    EXPECT_LT(r.offCentre(), 10.0f) << "the player stays near the middle of the view";
    // The length of the difference is zero only if the offset is unchanged on all three axes.
    EXPECT_NEAR(glm::length(r.camera->position() - r.player->position() - offset), 0.0f, 1e-3f);
}

}  // namespace
