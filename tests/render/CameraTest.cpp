/*
 * Checks the camera's and the shadow light's matrices by sending known points through them and
 * looking at where they land. After the divide by w, a visible point has coordinates between -1
 * and 1, with the middle of the screen at 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"

namespace engine::render {
namespace {

glm::vec3 project(const glm::mat4& matrix, glm::vec3 point) {
    const glm::vec4 clip = matrix * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(Camera, PutsTheTargetInTheMiddleOfTheScreen) {
    Camera camera;
    camera.target = {2.0f, 0.0f, -1.0f};
    camera.position = camera.target + glm::vec3(0.0f, 12.0f, 9.0f);
    const glm::vec3 middle = project(viewProjection(camera, 16.0f / 9.0f), camera.target);
    EXPECT_NEAR(middle.x, 0.0f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.0f, 1e-5f);
    EXPECT_GT(middle.z, -1.0f);
    EXPECT_LT(middle.z, 1.0f);
}

TEST(ShadowBox, CoversTheRadiusAroundTheCentreAndLeavesTheRestOut) {
    Lighting lighting;
    lighting.shadowRadius = 10.0f;
    const glm::vec3 centre{3.0f, 0.0f, 4.0f};
    const glm::mat4 light = lightViewProjection(lighting, centre, 2048);
    // The offsets are about 8.5 and 8.7 long, inside the radius of 10; the far point below is
    // about 42 away.
    for (glm::vec3 offset : {glm::vec3(0), glm::vec3(6, 0, 6), glm::vec3(-6, 2, -6)}) {
        const glm::vec3 p = project(light, centre + offset);
        EXPECT_LT(std::abs(p.x), 1.0f);
        EXPECT_LT(std::abs(p.y), 1.0f);
        EXPECT_LT(std::abs(p.z), 1.0f);
    }
    const glm::vec3 far = project(light, centre + glm::vec3(30, 0, 30));
    // One coordinate beyond 1 is enough to put a point outside the box.
    EXPECT_GT(std::max(std::abs(far.x), std::abs(far.y)), 1.0f);
}

TEST(ShadowBox, MovesByWholeTexelsSoShadowEdgesStayStill) {
    Lighting lighting;
    const int size = 1024;
    const glm::vec3 world{1.234f, 0.5f, -2.1f};  // a fixed point of the scene
    const glm::vec3 before = project(lightViewProjection(lighting, {0, 0, 0}, size), world);
    for (glm::vec3 centre :
         {glm::vec3(0.013f, 0, 0), glm::vec3(0.4f, 0, -0.27f), glm::vec3(3, 0, 5)}) {
        const glm::vec3 after = project(lightViewProjection(lighting, centre, size), world);
        // In texels, the point moved by a whole number (or not at all).
        const glm::vec2 moved =
            (glm::vec2(after) - glm::vec2(before)) * 0.5f * static_cast<float>(size);
        // The range -1 to 1 covers 1024 texels, so a shift of 2/1024 comes out as exactly 1 here.
        // The tolerance of a hundredth of a texel absorbs float rounding.
        EXPECT_NEAR(moved.x, std::round(moved.x), 1e-2f);
        EXPECT_NEAR(moved.y, std::round(moved.y), 1e-2f);
    }
}

}  // namespace
}  // namespace engine::render
