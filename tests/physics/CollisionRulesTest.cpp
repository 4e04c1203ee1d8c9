// Which colliders report each other: a trigger on one side and a Moving body on at least one.

#include "PhysicsFixture.h"

namespace engine::physics {
namespace {

using CollisionRules = PhysicsFixture;

// Puts two overlapping bodies in a world, steps it, and reads back the user data of the pairs in
// the stayed list. Each case gets its own world, with 1 for the first collider and 2 for the
// second, so the expected pairs do not depend on handles. The remaining tests cover colliders that
// share a body and check that stepping does not shift overlapping bodies.
TEST_F(CollisionRules, ReportExactlyThePairsWithATriggerAndAMovingBody) {
    struct Side {
        BodyKind kind;
        bool trigger;
    };
    struct Case {
        const char* name;
        Side a, b;
        // Compared as a list, so order counts: two triggers must give (1, 2) before (2, 1).
        std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;  // (trigger, other) data
    };
    const Side staticZone{BodyKind::Static, true}, staticWall{BodyKind::Static, false};
    const Side movingZone{BodyKind::Moving, true}, movingSolid{BodyKind::Moving, false};
    const Case cases[] = {
        {"static zone, moving solid", staticZone, movingSolid, {{1, 2}}},
        {"moving zone, static wall", movingZone, staticWall, {{1, 2}}},
        {"two triggers report both ways", staticZone, movingZone, {{1, 2}, {2, 1}}},
        {"two moving triggers", movingZone, movingZone, {{1, 2}, {2, 1}}},
        {"moving zone, moving solid", movingZone, movingSolid, {{1, 2}}},
        {"two solids never report", movingSolid, staticWall, {}},
        {"two moving solids never report", movingSolid, movingSolid, {}},
        {"two static bodies never report", staticZone, staticWall, {}},
        {"two static triggers never report", staticZone, staticZone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld fresh(log);
        BodyId a = fresh.addBody(c.a.kind, {0, 0}, 0);
        fresh.addCollider(a, Box{{0, 0}, {1, 1}, 0}, c.a.trigger, 1);
        // The circle spans x from 0 to 1, inside the box's -1 to 1. Every case therefore overlaps,
        // and an empty list can only come from the rule.
        BodyId b = fresh.addBody(c.b.kind, {0.5f, 0}, 0);
        fresh.addCollider(b, Circle{{0, 0}, 0.5f}, c.b.trigger, 2);

        std::vector<std::pair<std::uint64_t, std::uint64_t>> reported;
        for (const TriggerPair& pair : fresh.step(0.02f).stayed)
            reported.emplace_back(pair.triggerData, pair.otherData);
        EXPECT_EQ(reported, c.pairs);
    }
}

TEST_F(CollisionRules, CollidersOfOneBodyIgnoreEachOther) {
    BodyId body = world.addBody(BodyKind::Moving, {0, 0}, 0);
    world.addCollider(body, Circle{{0, 0}, 0.3f}, false, 1);
    // A trigger over a solid on a Moving body would normally report; sharing the body is the only
    // reason for silence.
    world.addCollider(body, Circle{{0, 0}, 1.0f}, true, 2);
    EXPECT_TRUE(world.step(0.02f).stayed.empty());
}

TEST_F(CollisionRules, MovingBodiesStayExactlyWhereTheyArePut) {
    Placed a = addMovingCircle({0, 0}, 0.5f, false, 1);
    Placed b = addMovingCircle({0.2f, 0}, 0.5f, true, 2);
    addStaticBox({0, 0}, {1, 1}, false, 3);
    // Solids overlap here, so a solver that separated them would show within ten steps. Positions
    // are compared exactly.
    for (int i = 0; i < 10; ++i) world.step(0.02f);
    EXPECT_EQ(world.position(a.body), glm::vec2(0, 0));
    EXPECT_EQ(world.position(b.body), glm::vec2(0.2f, 0));
}

}  // namespace
}  // namespace engine::physics
