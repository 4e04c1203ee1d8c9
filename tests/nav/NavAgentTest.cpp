/*
 * Drives agents over small scenes frame by frame and checks how they walk, brake, stop, warp,
 * avoid each other and react to stale ids. Most tests pass runFor a callback that sets the
 * destination and returns true once the agent has arrived; a time below the limit means it got
 * there. setDestination only records the goal and the next update plans the path, so hasPath is
 * checked together with remainingDistance before an agent counts as arrived.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "NavScenes.h"

namespace engine::nav::test {
namespace {

float speed(const NavWorld& world, AgentId id) { return glm::length(world.velocity(id)); }

// One agent on the walled floor, heading for the far side of the wall.
class NavAgentRoundTheWall : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an unbuilt world
    // or an invalid agent.
    void SetUp() override {
        ASSERT_TRUE(world.build(walledFloor(), nullptr));
        agent = world.addAgent(start, {});
        ASSERT_TRUE(world.isValid(agent));
    }

    // Sets the destination every frame, as the game does, until the agent arrives.
    float walkUntilArrived(float seconds) {
        return runFor(world, seconds, [&] {
            world.setDestination(agent, goal);
            // The distance alone is not enough: it reads 0 for an agent with no destination, and
            // is only a straight line until a path is planned.
            return world.hasPath(agent) && world.remainingDistance(agent) <= kArrived;
        });
    }

    NavWorld world;
    AgentId agent;
    // Start and goal lie on either side of the wall at x = 6, 8 apart in a straight line but more
    // than 12 apart on foot.
    const glm::vec3 start{2, 0, 2};
    const glm::vec3 goal{10, 0, 2};
};

TEST_F(NavAgentRoundTheWall, ArrivesOnTheFarSideWithoutCrossingTheWall) {
    float closestToWall = 100.0f;
    const float t = runFor(world, 20.0f, [&] {
        world.setDestination(agent, goal);
        const glm::vec3 p = world.position(agent);
        // Only positions with z below 6, alongside the wall, are measured. Past its end the agent
        // has to cross x = 6, which would bring the distance to 0.
        if (p.z < 6.0f) closestToWall = std::min(closestToWall, std::abs(p.x - 6.0f));
        return world.hasPath(agent) && world.remainingDistance(agent) <= kArrived;
    });

    EXPECT_LT(t, 20.0f) << "never arrived";
    EXPECT_LT(glm::distance(world.position(agent), goal), kArrived + 0.01f);
    // Half the wall's thickness, 0.25, plus 0.3 of clearance: the centre must stay 0.55 from the
    // wall's middle line, a little less than the default radius of 0.4 would give.
    EXPECT_GT(closestToWall, 0.25f + 0.3f) << "walked through the wall or brushed it";
}

TEST_F(NavAgentRoundTheWall, RemainingDistanceIsTheStraightLineUntilPlannedThenFallsAlongThePath) {
    world.setDestination(agent, goal);
    // No update has run yet, so there is no path and the distance is the straight 10 - 2 = 8.
    EXPECT_FALSE(world.hasPath(agent));
    EXPECT_NEAR(world.remainingDistance(agent), 8.0f, 1e-3f);

    world.update(kFrame);
    ASSERT_TRUE(world.hasPath(agent));
    float previous = world.remainingDistance(agent);
    // Even a route through the point (6, 6) takes two legs of about 5.7, or 11.3 in all; keeping
    // the agent's radius clear of the wall's end adds the rest.
    EXPECT_GT(previous, 12.0f) << "measured round the wall, not through it";

    int samples = 0;
    runFor(world, 20.0f, [&] {
        world.setDestination(agent, goal);
        const float now = world.remainingDistance(agent);
        // Setting the same goal each frame must not make the distance jump up; the small allowance
        // covers float rounding.
        EXPECT_LE(now, previous + 1e-4f) << "at sample " << samples;
        previous = now;
        ++samples;
        return now <= kArrived;
    });
    // runFor also ends when time runs out, so this confirms that the last sample was an arrival.
    EXPECT_LE(previous, kArrived);
}

TEST_F(NavAgentRoundTheWall, AnAgentStandingAtItsSpotMeasuresANewWalkAtOnce) {
    ASSERT_LT(walkUntilArrived(20.0f), 20.0f);
    // The callback ends the run as soon as the agent strays too far, and the assertion after it
    // then catches that.
    runFor(world, 2.0f, [&] {  // standing at its spot, asked every frame
        world.setDestination(agent, goal);
        return world.remainingDistance(agent) > kArrived;
    });
    ASSERT_LE(world.remainingDistance(agent), kArrived);

    world.setDestination(agent, start);
    // A single update has to replace the old measurement. A small distance left over from the
    // finished walk would look like arrival at the new goal.
    world.update(kFrame);
    ASSERT_TRUE(world.hasPath(agent));
    EXPECT_GT(world.remainingDistance(agent), 12.0f) << "the new walk, round the wall";
}

TEST_F(NavAgentRoundTheWall, ResetPathBrakesToAHaltAndLeavesNoDestination) {
    // Returning false keeps the run going for the whole second, long enough to pick up speed.
    runFor(world, 1.0f, [&] {
        world.setDestination(agent, goal);
        return false;
    });
    ASSERT_GT(speed(world, agent), 1.0f);

    world.resetPath(agent);
    EXPECT_FALSE(world.hasPath(agent));
    // The distance drops to 0 at once although the agent is still moving, so a caller needs
    // hasPath to tell a reset from an arrival.
    EXPECT_EQ(world.remainingDistance(agent), 0.0f);
    EXPECT_GT(speed(world, agent), 1.0f) << "braking takes time; it does not freeze";

    runFor(world, 1.0f, [] { return false; });
    EXPECT_LT(speed(world, agent), 0.01f);
    const glm::vec3 stopped = world.position(agent);
    // A second run without a destination shows that the agent has really halted and does not creep
    // on.
    runFor(world, 1.0f, [] { return false; });
    EXPECT_LT(glm::distance(world.position(agent), stopped), 0.01f);
    EXPECT_EQ(world.remainingDistance(agent), 0.0f);
}

TEST_F(NavAgentRoundTheWall, SettingTheSameDestinationEveryFrameWalksExactlyAsSettingItOnce) {
    NavWorld once;
    ASSERT_TRUE(once.build(walledFloor(), nullptr));
    const AgentId single = once.addAgent(start, {});
    once.setDestination(single, goal);

    // runFor steps one world while the callback steps the other by the same kFrame. The comparison
    // below is exact, so both must take the same number of steps, and repeated calls may not
    // disturb the path or the speed.
    runFor(world, 3.0f, [&] {
        world.setDestination(agent, goal);
        once.update(kFrame);
        return false;
    });
    EXPECT_EQ(world.position(agent), once.position(single));
    EXPECT_EQ(world.velocity(agent), once.velocity(single));
}

TEST_F(NavAgentRoundTheWall, AnAgentWhosePathIsResetWheneverItIsSlowStillGetsThere) {
    // The game's unstick rule: at 0.15 or slower, reset the path, then set the destination again.
    const float t = runFor(world, 20.0f, [&] {
        // The agent starts at speed 0, so the rule fires on the first frame and again until it
        // moves faster than 0.15. If a reset also threw away the speed just gained, the agent
        // could be held at its start.
        if (speed(world, agent) <= 0.15f) world.resetPath(agent);
        world.setDestination(agent, goal);
        // Measured from the position, because remainingDistance reads 0 right after a reset.
        return glm::distance(world.position(agent), goal) <= 1.3f;
    });
    EXPECT_LT(t, 20.0f);
}

TEST_F(NavAgentRoundTheWall, WarpMovesTheAgentAtOnceAtRestAndKeepsItsDestination) {
    runFor(world, 1.0f, [&] {
        world.setDestination(agent, goal);
        return false;
    });
    world.warp(agent, {9, 0, 6});
    EXPECT_EQ(world.position(agent), glm::vec3(9, 0, 6));
    EXPECT_EQ(world.velocity(agent), glm::vec3(0.0f));

    // No destination is set again here, so the path found after this update comes from the one
    // kept through the warp. From (9, 6) to (10, 2) it is about 4.12 long.
    world.update(kFrame);
    EXPECT_TRUE(world.hasPath(agent));
    EXPECT_NEAR(world.remainingDistance(agent), glm::distance(glm::vec3(9, 0, 6), goal), 0.1f);
    EXPECT_LT(walkUntilArrived(10.0f), 10.0f);

    world.warp(agent, {6, 0, 3});  // into the wall: it lands beside it
    const glm::vec3 landed = world.position(agent);
    // Half the wall's thickness plus the default radius is 0.65, less 0.05 of tolerance. The agent
    // may be pushed out on either side, but sideways only, so z stays at 3.
    EXPECT_GE(std::abs(landed.x - 6.0f), 0.25f + 0.4f - 0.05f);
    EXPECT_NEAR(landed.z, 3.0f, 0.05f);
}

TEST(NavAgent, GoesAsCloseAsItCanToADestinationItCannotReach) {
    struct Case {
        const char* name;
        std::vector<BoxObstacle> boxes;
        glm::vec3 destination;
        glm::vec3 endsNear;
    };
    // The first box reaches from z = 2.5 to 5.5, so a goal at 5.2 lies inside it and the agent
    // should end near 5.95. The wall's near face is at 9 - 0.25 = 8.75, which puts the second end
    // near x = 8.3.
    const Case cases[] = {
        {"inside a box: the nearest point beside it",
         {{7, 4, 1.5f, 1.5f, 0}},
         {7, 0, 5.2f},
         {7, 0, 5.5f + 0.45f}},
        {"behind a wall across the floor: the nearest point on this side",
         {{9, 4, 0.25f, 4, 0}},
         {11, 0, 4},
         {8.75f - 0.45f, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavBuildInput input = openFloor(14, 8);
        input.boxes = c.boxes;
        NavWorld world;
        ASSERT_TRUE(world.build(input, nullptr));
        const AgentId agent = world.addAgent({2, 0, 4}, {});
        const float t = runFor(world, 20.0f, [&] {
            world.setDestination(agent, c.destination);
            // Arrival here means the end of the path that could be found, since the destination
            // itself stays out of reach.
            return world.hasPath(agent) && world.remainingDistance(agent) <= kArrived;
        });
        EXPECT_LT(t, 20.0f) << "never arrived";
        EXPECT_LT(glm::distance(world.position(agent), c.endsNear), 0.25f);
    }
}

TEST(NavAgent, StopsAtItsStoppingDistanceAndStaysThere) {
    for (float stoppingDistance : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(stoppingDistance);
        NavWorld world;
        ASSERT_TRUE(world.build(openFloor(14, 4), nullptr));
        AgentParams params;
        params.stoppingDistance = stoppingDistance;
        const AgentId agent = world.addAgent({1, 0, 2}, params);
        world.setDestination(agent, {12, 0, 2});
        // Runs the full time instead of ending on arrival, so the checks see the agent at rest and
        // not just passing the right spot.
        runFor(world, 8.0f, [] { return false; });

        EXPECT_LT(speed(world, agent), 0.01f);
        EXPECT_NEAR(world.remainingDistance(agent), stoppingDistance, 0.1f);
        // With a stopping distance of 2 the agent should rest at x = 10, and remainingDistance
        // should still read 2 there.
        EXPECT_NEAR(world.position(agent).x, 12.0f - stoppingDistance, 0.1f);
        EXPECT_TRUE(world.hasPath(agent)) << "stopping short keeps the destination";
    }
}

// Two agents start at the two ends of a corridor and swap places.
struct Crossing {
    NavWorld world;
    // Each agent is named for the direction it walks, so east starts at the west end.
    AgentId east;
    AgentId west;
    const glm::vec3 westEnd{1, 0, 1};
    const glm::vec3 eastEnd{13, 0, 1};

    explicit Crossing(bool avoidance) {
        world.build(corridor(), nullptr);
        AgentParams params;
        params.avoidance = avoidance;
        east = world.addAgent(westEnd, params);
        west = world.addAgent(eastEnd, params);
    }

    // Walks both until both have arrived, calling observe() each frame; returns the seconds taken.
    float walk(
        float seconds, const std::function<void()>& observe = [] {}) {
        return runFor(world, seconds, [&] {
            observe();
            world.setDestination(east, eastEnd);
            world.setDestination(west, westEnd);
            // Both must have arrived in the same frame. An invalid id reads a distance of 0 but
            // has no path, so the hasPath checks also keep a failed addAgent from passing as an
            // arrival.
            return world.remainingDistance(east) <= kArrived &&
                   world.remainingDistance(west) <= kArrived && world.hasPath(east) &&
                   world.hasPath(west);
        });
    }
};

TEST(NavAgent, TwoAgentsPassEachOtherInACorridorAndBothArrive) {
    Crossing crossing(true);
    float closest = 100.0f;
    const float t = crossing.walk(20.0f, [&] {
        closest = std::min(closest, glm::distance(crossing.world.position(crossing.east),
                                                  crossing.world.position(crossing.west)));
    });
    EXPECT_LT(t, 20.0f) << "they blocked each other";
    // Two default radii touch at 0.8 between centres; 0.1 of overlap is tolerated.
    EXPECT_GT(closest, 2 * 0.4f - 0.1f) << "they walked through each other";
}

TEST(NavAgent, TheSameCallsGiveTheSamePositions) {
    Crossing first(true);
    Crossing second(true);
    first.walk(4.0f);
    second.walk(4.0f);
    // Compared without tolerance: the outcome may depend only on the calls made, not on timing,
    // randomness or state shared between worlds.
    EXPECT_EQ(first.world.position(first.east), second.world.position(second.east));
    EXPECT_EQ(first.world.position(first.west), second.world.position(second.west));
}

TEST(NavAgent, WithoutAvoidanceItKeepsItsLineAndShovesOthersAside) {
    // The bystander stands at its own destination, so it has braked to a speed limit of 0.
    const glm::vec3 spot{7, 0, 3};
    // Both modes run the same scene, so the avoidance flag alone accounts for the difference.
    for (bool avoidance : {true, false}) {
        SCOPED_TRACE(avoidance);
        NavWorld world;
        ASSERT_TRUE(world.build(openFloor(14, 6), nullptr));
        AgentParams walker;
        walker.avoidance = avoidance;
        const AgentId mover = world.addAgent({1, 0, 3}, walker);
        const AgentId bystander = world.addAgent(spot, {});
        float drift = 0.0f;
        float shoved = 0.0f;
        runFor(world, 8.0f, [&] {
            world.setDestination(mover, {13, 0, 3});
            // The bystander keeps its own spot as destination, which is what brings it back after
            // a shove.
            world.setDestination(bystander, spot);
            // The walker's straight line is z = 3, so any difference in z is a sidestep. Both
            // values keep the largest seen, as both agents may be back in place by the end.
            drift = std::max(drift, std::abs(world.position(mover).z - 3.0f));
            shoved = std::max(shoved, glm::distance(world.position(bystander), spot));
            return false;
        });

        EXPECT_LE(world.remainingDistance(mover), kArrived);
        if (avoidance) {
            EXPECT_GT(drift, 0.3f) << "it should have stepped round the bystander";
            EXPECT_LT(shoved, 0.05f);
        } else {
            EXPECT_LT(drift, 0.01f);
            EXPECT_GT(shoved, 0.3f);
        }
        EXPECT_LE(glm::distance(world.position(bystander), spot), kArrived) << "it came back";
    }
}

TEST(NavAgent, AStaleIdDoesNothingAndReadsAsDefaults) {
    NavWorld world;
    ASSERT_TRUE(world.build(openFloor(8, 8), nullptr));
    const AgentId gone = world.addAgent({2, 0, 2}, {});
    world.setDestination(gone, {6, 0, 6});
    world.update(kFrame);
    world.removeAgent(gone);
    // Takes over the freed slot. The calls through stale ids below would reach this agent if only
    // the index were compared.
    const AgentId other = world.addAgent({2, 0, 6}, {});
    world.setDestination(other, {6, 0, 2});

    // A removed agent, a default id, a generation the slot has not reached and an index far beyond
    // the agents added.
    for (const AgentId stale :
         {gone, AgentId{}, AgentId{gone.index, gone.generation + 7}, AgentId{999, 1}}) {
        EXPECT_FALSE(world.isValid(stale));
        world.setDestination(stale, {1, 0, 1});
        world.warp(stale, {1, 0, 1});
        world.resetPath(stale);
        world.removeAgent(stale);
        EXPECT_EQ(world.position(stale), glm::vec3(0.0f));
        EXPECT_EQ(world.velocity(stale), glm::vec3(0.0f));
        EXPECT_EQ(world.remainingDistance(stale), 0.0f);
        EXPECT_FALSE(world.hasPath(stale));
    }
    EXPECT_EQ(other.index, gone.index) << "the slot is reused under a new id";
    EXPECT_TRUE(world.isValid(other));
    // The stale warp and setDestination aimed at (1, 1). The new agent's unchanged position and
    // its distance of about 5.66, still a straight line as no update has run, show that neither
    // touched it.
    EXPECT_EQ(world.position(other), glm::vec3(2, 0, 6));
    EXPECT_NEAR(world.remainingDistance(other), glm::distance(glm::vec2(2, 6), glm::vec2(6, 2)),
                1e-3f);
}

}  // namespace
}  // namespace engine::nav::test
