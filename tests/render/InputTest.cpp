/*
 * Checks how raw input becomes a movement vector, from four held keys and from a tilted stick. In
 * both cases the result may not be longer than 1, so diagonals give no extra speed.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/window/Input.h"

namespace engine {
namespace {

TEST(KeyboardAxis, AddsHeldDirectionsAndKeepsDiagonalsUnitLength) {
    struct Case {
        bool left, right, back, forward;
        glm::vec2 expected;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {false, false, false, false, {0, 0}}, {false, true, false, false, {1, 0}},
        {false, false, false, true, {0, 1}},  {true, false, true, false, {-1, -1}},  // scaled below
        {true, true, false, false, {0, 0}},  // opposite keys cancel
        {true, true, false, true, {0, 1}},
    };
    for (const Case& c : cases) {
        glm::vec2 expected = c.expected;
        // The diagonal (-1, -1) is about 1.414 long; times the square root of 0.5 it becomes about
        // (-0.707, -0.707), which has length 1.
        if (glm::length(expected) > 1.0f) expected *= d;
        const glm::vec2 axis = keyboardAxis(c.left, c.right, c.back, c.forward);
        EXPECT_NEAR(axis.x, expected.x, 1e-6f);
        EXPECT_NEAR(axis.y, expected.y, 1e-6f);
    }
}

TEST(DeadZone, IgnoresSmallTiltsAndGrowsFromZeroToFullAfterIt) {
    struct Case {
        glm::vec2 raw;
        float expectedLength;
    };
    // With a zone of 0.2 the length is rescaled as (length - 0.2) / (1 - 0.2), so 0.6 gives 0.5.
    // The tilt (0.1, 0.1) is about 0.141 long and stays inside.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.0f},  {{0.1f, 0.1f}, 0.0f},  // inside the zone
        {{0.2f, 0.0f}, 0.0f},                         // on its edge
        {{0.6f, 0.0f}, 0.5f},                         // half way between the edge and full tilt
        {{0.0f, -1.0f}, 1.0f}, {{1.0f, 1.0f}, 1.0f},  // a square stick's corner is clamped
    };
    for (const Case& c : cases) {
        const glm::vec2 out = applyDeadZone(c.raw, 0.2f);
        EXPECT_NEAR(glm::length(out), c.expectedLength, 1e-5f) << c.raw.x << "," << c.raw.y;
        // A zero vector has no direction and cannot be normalised, so the direction is compared
        // just where some output is expected.
        if (c.expectedLength > 0.0f) {
            EXPECT_NEAR(glm::dot(glm::normalize(out), glm::normalize(c.raw)), 1.0f, 1e-5f);
        }
    }
}

// A zone of 1 or more leaves no range to rescale: 1 - zone would be zero or negative, so the
// result has to be zero instead.
TEST(DeadZone, OfAtLeastFullTiltSilencesTheStick) {
    EXPECT_EQ(applyDeadZone({1.0f, 0.0f}, 1.0f), glm::vec2(0.0f));
    EXPECT_EQ(applyDeadZone({1.0f, 1.0f}, 2.0f), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
