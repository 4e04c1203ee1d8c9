/*
 * Checks the shape of the paths findPath returns and the area the navmesh leaves walkable around
 * walls, turned boxes and circles. Paths are judged by their corner points alone, with no agents
 * or updates involved. The helper walkable asks nearestPoint whether a point is its own nearest
 * one, which lets tests probe the carved area directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "NavScenes.h"

namespace engine::nav::test {
namespace {

float pathLength(const std::vector<glm::vec3>& path) {
    float length = 0.0f;
    // Starting at 1 pairs each point with the one before it, so a path with no points or just one
    // has length 0.
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
}

// False when there is no nearest point at all. The distance includes height, so probe points have
// to lie at floor level.
bool walkable(const NavWorld& world, glm::vec3 point) {
    const std::optional<glm::vec3> nearest = world.nearestPoint(point);
    return nearest && glm::distance(*nearest, point) < 1e-3f;
}

TEST(NavWorldPath, GoesRoundTheWallThroughTheGap) {
    NavWorld world;
    ASSERT_TRUE(world.build(walledFloor(), nullptr));
    const std::vector<glm::vec3> path = world.findPath({2, 0, 2}, {10, 0, 2});

    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(glm::distance(path.front(), glm::vec3(2, 0, 2)), 1e-3f);
    EXPECT_LT(glm::distance(path.back(), glm::vec3(10, 0, 2)), 1e-3f);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 a = path[i - 1];
        const glm::vec3 b = path[i];
        EXPECT_EQ(a.y, 0.0f);
        // The product is negative only when the two ends lie on opposite sides of x = 6. That also
        // rules out a.x equal to b.x, so the division below cannot be by zero.
        if ((a.x - 6.0f) * (b.x - 6.0f) < 0.0f) {
            // Interpolates z where the segment meets x = 6. From (4, 5) to (8, 7) that is 5 + 2 *
            // 2 / 4 = 6, which just fails the check.
            const float zAtWall = a.z + (b.z - a.z) * (6.0f - a.x) / (b.x - a.x);
            EXPECT_GT(zAtWall, 6.0f) << "segment " << i << " crosses the wall";
        }
    }
    EXPECT_GT(pathLength(path), 12.0f);
}

TEST(NavWorldPath, SnapsEndsThatAreOffTheFloorOntoItsEdge) {
    NavWorld world;
    ASSERT_TRUE(world.build(openFloor(12, 8), nullptr));
    // Both ends are off the floor in height as well as sideways. The far corner should come back
    // as about (11.6, 7.6), and with nothing in between the path is just its two ends.
    const std::vector<glm::vec3> path = world.findPath({-5, 3, 2}, {30, -2, 40});

    ASSERT_EQ(path.size(), 2u);
    const float edge = 0.4f;  // the default agent radius, kept clear of the floor's edge
    EXPECT_NEAR(path.front().x, edge, 0.1f);
    EXPECT_NEAR(path.front().z, 2.0f, 0.1f);
    EXPECT_NEAR(path.back().x, 12.0f - edge, 0.1f);
    EXPECT_NEAR(path.back().z, 8.0f - edge, 0.1f);
}

TEST(NavWorldPath, CarvesTurnedBoxesAndCirclesWithTheAgentRadiusAround) {
    // A long thin box turned an eighth of a turn, and a round pillar.
    const float yaw = glm::quarter_pi<float>();
    NavBuildInput input = openFloor(14, 8);
    input.boxes.push_back({4, 4, 2.0f, 0.25f, yaw});
    input.circles.push_back({10, 4, 1.0f});
    NavWorld world;
    ASSERT_TRUE(world.build(input, nullptr));

    const glm::vec3 boxCentre{4, 0, 4};
    // With this rotation the box's length points along (0.71, 0, -0.71) and its width along (0.71,
    // 0, 0.71). The probes follow these axes, so a navmesh turning the box in the opposite sense
    // fails the first two.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 1, 0));
    const glm::vec3 along = glm::vec3(turn * glm::vec4(1, 0, 0, 0));
    const glm::vec3 across = glm::vec3(turn * glm::vec4(0, 0, 1, 0));
    struct Probe {
        const char* name;
        glm::vec3 point;
        bool walkable;
    };
    // With the radius of 0.4 added, the box blocks 0.65 to each side and 2.4 along its length, so
    // 0.5 across is blocked and 2.8 along is free. The pillar blocks up to 1.4 from its centre:
    // 1.2 is inside that, 1.6 is outside.
    const Probe probes[] = {
        {"inside the box, along its length", boxCentre + 1.5f * along, false},
        {"where the box would be turned the other way", boxCentre + 1.5f * across, true},
        {"beside the box, within the agent radius", boxCentre + 0.5f * across, false},
        {"past the end of the box", boxCentre + 2.8f * along, true},
        {"the pillar's centre", {10, 0, 4}, false},
        {"just outside the pillar", {10, 0, 5.2f}, false},
        {"clear of the pillar", {10, 0, 5.6f}, true},
        {"at the floor's edge", {0.2f, 0, 4}, false},
        {"open floor", {7, 0, 1}, true},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(walkable(world, probe.point), probe.walkable) << probe.name;
    }
}

TEST(NavWorldPath, StopsAsCloseAsItCanToAGoalItCannotReach) {
    NavBuildInput input = openFloor(14, 8);
    input.boxes = {{9, 4, 0.25f, 4, 0}};  // a wall right across the floor
    NavWorld world;
    ASSERT_TRUE(world.build(input, nullptr));
    // Without this the goal might merely lie in a blocked spot, and the test would no longer be
    // about two separate areas.
    ASSERT_TRUE(walkable(world, {11, 0, 4})) << "the far side is walkable, just cut off";

    const std::vector<glm::vec3> path = world.findPath({2, 0, 4}, {11, 0, 4});
    ASSERT_FALSE(path.empty());
    // The near face is at 9 - 0.25 = 8.75 and the radius keeps the path 0.4 short of it, at 8.35.
    // The z value stays level with the goal, as that is the closest point on this side.
    EXPECT_NEAR(path.back().x, 8.75f - 0.4f, 0.15f) << "at this side of the wall";
    EXPECT_NEAR(path.back().z, 4.0f, 0.15f);
}

}  // namespace
}  // namespace engine::nav::test
