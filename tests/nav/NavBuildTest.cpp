/*
 * Checks what NavWorld accepts when it is built and when agents are added, and what state a
 * refusal leaves behind. The refusal tests start from valid input or parameters, spoil one thing
 * per case and look for a fragment of the error text. A refused build must leave the earlier
 * navmesh and its agents in place, while a successful rebuild makes all earlier agent ids invalid.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "NavScenes.h"

namespace engine::nav::test {
namespace {

struct BadInput {
    const char* name;
    // Edits a valid scene in place, so the fault it introduces is the only cause of the refusal.
    std::function<void(NavBuildInput&)> spoil;
    const char* reason;  // a part of the error text
};

TEST(NavWorldBuild, RefusesBadInputWithAReasonAndKeepsTheWorldItHad) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BadInput cases[] = {
        {"empty floor", [](NavBuildInput& in) { in.floor.clear(); }, "the floor is empty"},
        {"flat rectangle",
         [](NavBuildInput& in) {
             // Runs from x = 3 to x = 3, so its width is 0. It follows the scene's single
             // rectangle, hence number 1 in the message.
             in.floor.push_back({3, 3, 3, 5});
         },
         "floor rectangle 1 has no area"},
        {"inside-out rectangle",
         [](NavBuildInput& in) {
             // The minimum corner lies beyond the maximum one. Multiplying the two negative sides
             // would give a positive area, so each side has to be checked by itself.
             in.floor[0] = {5, 5, 2, 2};
         },
         "floor rectangle 0 has no area"},
        {"NaN corner", [&](NavBuildInput& in) { in.floor[0].maxX = nan; },
         "floor rectangle 0 has a non-finite value"},
        {"negative box",
         [](NavBuildInput& in) {
             // Gets index 3 because walledFloor already holds three boxes; changing that scene
             // changes the number in the expected text.
             in.boxes.push_back({1, 1, -1, 1, 0});
         },
         "box obstacle 3 has a negative size"},
        {"infinite yaw", [&](NavBuildInput& in) { in.boxes[0].yaw = inf; },
         "box obstacle 0 has a non-finite value"},
        {"negative circle",
         [](NavBuildInput& in) {
             in.circles.push_back({1, 1, -0.5f});
         },
         "circle obstacle 0 has a negative radius"},
        {"negative agent radius", [](NavBuildInput& in) { in.agentRadius = -0.1f; },
         "agent radius"},
        {"no agent height", [](NavBuildInput& in) { in.agentHeight = 0; }, "agent height"},
        {"no cell size", [](NavBuildInput& in) { in.cellSize = 0; }, "cell size"},
        {"NaN cell size", [&](NavBuildInput& in) { in.cellSize = nan; }, "cell size"},
        {"no room for agents", [](NavBuildInput& in) { in.maxAgents = 0; }, "at least one agent"},
        {"too many cells", [](NavBuildInput& in) { in.cellSize = 0.001f; },
         "use a larger cell size"},
        {"floor buried under a box",
         [](NavBuildInput& in) {
             // Centred on (6, 4) with half sizes 6 and 4, the box covers x from 0 to 12 and z from
             // 0 to 8. The values are valid, so the refusal can only come once the walkable area
             // has been worked out.
             in.boxes = {{6, 4, 6, 4, 0}};
         },
         "nothing is walkable"},
        {"floor narrower than the agent",
         [](NavBuildInput& in) {
             // The default radius of 0.4 is kept clear on both sides, 0.8 in all, which leaves
             // nothing of a strip 0.6 wide. The boxes are removed so that the width alone is to
             // blame.
             in.floor = {{0, 0, 12, 0.6f}};
             in.boxes.clear();
         },
         "nothing is walkable"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld world;
        // A good build and a living agent come first, so there is something for the refused build
        // to damage.
        ASSERT_TRUE(world.build(walledFloor(), nullptr));
        const AgentId agent = world.addAgent({2, 0, 2}, {});
        NavBuildInput input = walledFloor();
        c.spoil(input);

        std::string error;
        EXPECT_FALSE(world.build(input, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(world.isValid(agent));
        // A straight path has 2 points; a third means a corner, so the old wall still shapes the
        // navmesh.
        EXPECT_GE(world.findPath({2, 0, 2}, {10, 0, 2}).size(), 3u) << "the wall is still there";
    }
}

TEST(NavWorldBuild, WithoutANavmeshAddsNoAgentAndFindsNoWay) {
    NavWorld world;
    EXPECT_FALSE(world.isBuilt());
    std::string error;
    EXPECT_EQ(world.addAgent({1, 0, 1}, {}, &error), AgentId{});
    EXPECT_NE(error.find("build the world first"), std::string::npos) << error;
    EXPECT_TRUE(world.findPath({1, 0, 1}, {2, 0, 2}).empty());
    EXPECT_FALSE(world.nearestPoint({1, 0, 1}).has_value());
    // Has nothing to check afterwards: updating an unbuilt world simply has to return.
    world.update(kFrame);

    // A default input is refused too, and the world must not count as built after the attempt.
    EXPECT_FALSE(world.build(NavBuildInput{}, &error));
    EXPECT_FALSE(world.isBuilt());
}

TEST(NavWorldBuild, RebuildingStalesEveryAgentIdEvenWhenItsSlotIsReused) {
    NavWorld world;
    ASSERT_TRUE(world.build(openFloor(6, 6), nullptr));
    const AgentId first = world.addAgent({1, 0, 1}, {});
    const AgentId second = world.addAgent({4, 0, 4}, {});

    ASSERT_TRUE(world.build(openFloor(6, 6), nullptr));
    EXPECT_FALSE(world.isValid(first));
    EXPECT_FALSE(world.isValid(second));
    const AgentId fresh = world.addAgent({1, 0, 1}, {});
    EXPECT_TRUE(world.isValid(fresh));
    // The same slot with a different id means that generations carry on across a rebuild. If they
    // started over, the old id would match the new agent.
    EXPECT_EQ(fresh.index, first.index);
    EXPECT_NE(fresh, first);
}

TEST(NavWorldBuild, AddAgentRefusesBadParametersAndAFullCrowd) {
    NavBuildInput input = openFloor(6, 6);
    input.maxAgents = 2;
    NavWorld world;
    ASSERT_TRUE(world.build(input, nullptr));

    struct BadParams {
        std::function<void(AgentParams&)> spoil;
        const char* reason;
    };
    const BadParams cases[] = {
        {[](AgentParams& p) { p.radius = 0; }, "radius"},
        {[](AgentParams& p) { p.height = -1; }, "height"},
        {[](AgentParams& p) { p.speed = -1; }, "speed"},
        {[](AgentParams& p) { p.acceleration = 0; }, "acceleration"},
        {[](AgentParams& p) { p.stoppingDistance = std::numeric_limits<float>::quiet_NaN(); },
         "stopping distance"},
    };
    // All refusals come before the crowd is filled, so the two successful adds below also show
    // that a refused agent takes up no place.
    for (const BadParams& c : cases) {
        AgentParams params;
        c.spoil(params);
        std::string error;
        EXPECT_EQ(world.addAgent({1, 0, 1}, params, &error), AgentId{});
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    EXPECT_TRUE(world.isValid(world.addAgent({1, 0, 1}, {})));
    EXPECT_TRUE(world.isValid(world.addAgent({4, 0, 4}, {})));
    std::string error;
    // The parameters are valid here, so the limit of 2 agents is the only reason left to refuse.
    EXPECT_EQ(world.addAgent({2, 0, 2}, {}, &error), AgentId{});
    EXPECT_NE(error.find("the crowd is full"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::nav::test
