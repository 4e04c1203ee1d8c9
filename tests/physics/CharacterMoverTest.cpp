// The character mover: sliding along walls, stopping flush, never tunnelling.

#include <cmath>
#include <glm/geometric.hpp>

#include "PhysicsFixture.h"

namespace engine::physics {
namespace {

// Walks a circle-carrying body through PhysicsWorld::moveCharacter and compares the position it
// returns with one worked out by geometry. Tests that loop over cases build a fresh world for
// each, so no obstacle survives into the next case, while the others use the fixture's world. A
// body is added before its collider, because the collider needs the body's id. The returned
// position is optional, so it is asserted before being dereferenced. The last tests cover what
// must not stop a move, how a move reaches the trigger events, and which displacements are
// refused.
constexpr float kRadius = 0.3f;
constexpr float kFlush = 1e-3f;  // how close "against the wall" must be

glm::vec2 direction(float angle) { return {std::cos(angle), std::sin(angle)}; }
// Quarter turn counter-clockwise: (1, 0) becomes (0, 1). The corner test relies on this sense to
// tell a wall's inner side from its outer one.
glm::vec2 perpendicular(glm::vec2 v) { return {-v.y, v.x}; }

void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

using CharacterMoving = PhysicsFixture;

TEST_F(CharacterMoving, PushingDiagonallyIntoAWallKeepsTheMotionAlongItAndEndsFlush) {
    // A long wall whose near face is 1 m from the origin, facing it from several directions;
    // the character walks 2 m into it and 1 m along it, in one move or in frame-sized moves.
    const float degree = std::acos(-1.0f) / 180.0f;
    // The slanted angles matter because neither axis lines up with the wall there, so clamping x
    // or y separately would fail.
    for (float wallAngle : {0.0f, 90 * degree, 30 * degree, -120 * degree}) {
        for (int moves : {1, 40}) {
            SCOPED_TRACE("wall at " + std::to_string(wallAngle / degree) + " degrees, " +
                         std::to_string(moves) + " moves");
            PhysicsWorld fresh(log);
            glm::vec2 normal = direction(wallAngle), along = perpendicular(normal);
            // The box is 0.1 m thick on each side of its middle, so a centre 1.1 m out puts the
            // near face at exactly 1 m.
            BodyId wall = fresh.addBody(BodyKind::Static, 1.1f * normal, wallAngle);
            fresh.addCollider(wall, Box{{0, 0}, {0.1f, 10.0f}, 0}, false, 1);
            BodyId character = fresh.addBody(BodyKind::Moving, {0, 0}, 0);
            fresh.addCollider(character, Circle{{0, 0}, kRadius}, false, 2);

            // For the wall at 0 degrees this is (2, 1). The wall takes the part of x beyond 0.7
            // and none of y, so the walk ends at (0.7, 1). Split into 40 moves, each is (0.05,
            // 0.025), and the contact must not eat the sideways part frame after frame.
            glm::vec2 push = 2.0f * normal + along;
            std::optional<glm::vec2> at;
            for (int i = 0; i < moves; ++i)
                at = fresh.moveCharacter(character, push / static_cast<float>(moves));
            ASSERT_TRUE(at);
            expectNear(*at, (1.0f - kRadius) * normal + along, kFlush);
            // The returned position must be the stored one exactly, without a tolerance.
            EXPECT_EQ(fresh.position(character), at);
        }
    }
}

TEST_F(CharacterMoving, NeverTunnelsThroughThinObstaclesEvenWithAHugeDisplacement) {
    // Each obstacle is centred on (1, 0); the character walks along +x and must end on the
    // near side, flush: its centre a radius plus half the obstacle's thickness from the middle.
    struct Case {
        const char* name;
        Shape obstacle;
        // Needed because a slanted wall lets the character slide: where it ends along the wall
        // depends on the distance walked, but its distance along this normal does not.
        glm::vec2 facing;  // the obstacle's normal, pointing away from the character
        float halfThickness;
    };
    // Used as a half extent, this is the thinnest wall tried here; half of it is refused as a
    // shape.
    const float thin = PhysicsWorld::kMinSize;
    const Case cases[] = {
        {"thin wall", Box{{1, 0}, {thin, 5}, 0}, {1, 0}, thin},
        {"thin slanted wall", Box{{1, 0}, {0.005f, 100}, 0.3f}, direction(0.3f), 0.005f},
        {"thin post", Circle{{1, 0}, 0.02f}, {1, 0}, 0.02f},
    };
    for (const Case& c : cases) {
        // Both distances aim past the obstacle, so checking only the end point of the move for
        // overlap would let the character through.
        for (float distance : {1.5f, 50.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(distance) + " m");
            PhysicsWorld fresh(log);
            BodyId wall = fresh.addBody(BodyKind::Static, {0, 0}, 0);
            fresh.addCollider(wall, c.obstacle, false, 1);
            BodyId character = fresh.addBody(BodyKind::Moving, {0, 0}, 0);
            fresh.addCollider(character, Circle{{0, 0}, kRadius}, false, 2);

            std::optional<glm::vec2> at = fresh.moveCharacter(character, {distance, 0});
            ASSERT_TRUE(at);
            // Signed distance from the obstacle's middle: negative is the near side, positive
            // means it went through. For the post it must be -(0.3 + 0.02) = -0.32.
            float side = glm::dot(*at - glm::vec2(1, 0), c.facing);
            EXPECT_NEAR(side, -(kRadius + c.halfThickness), kFlush);
        }
    }
}

TEST_F(CharacterMoving, StopsInACornerFlushWithBothWalls) {
    // Two walls meet at an apex ahead, each at halfAngle to the path; walking into the corner
    // ends where the circle touches both: on the path, radius / sin(halfAngle) before the apex.
    const float degree = std::acos(-1.0f) / 180.0f;
    const glm::vec2 apex{2, 0};
    // At 45 degrees the circle stops 0.3 / 0.707 = 0.424 before the apex, at x = 1.576; at 15
    // degrees it stops 1.159 before it, at x = 0.841. Sharper corners hold it further back.
    for (float halfAngle : {45 * degree, 30 * degree, 15 * degree}) {
        SCOPED_TRACE(std::to_string(halfAngle / degree) + " degrees");
        PhysicsWorld fresh(log);
        for (float side : {1.0f, -1.0f}) {
            float angle =
                side * (std::acos(-1.0f) - halfAngle);  // the wall runs back from the apex
            // Outward points away from the path for both walls. At 45 degrees on the upper side,
            // along is (-0.707, 0.707) and outward is (0.707, 0.707).
            glm::vec2 along = direction(angle), outward = -side * perpendicular(along);
            BodyId wall =
                fresh.addBody(BodyKind::Static, apex + 3.0f * along + 0.5f * outward, angle);
            fresh.addCollider(wall, Box{{0, 0}, {3, 0.5f}, 0}, false, 1);
        }
        BodyId character = fresh.addBody(BodyKind::Moving, {0, 0}, 0);
        fresh.addCollider(character, Circle{{0, 0}, kRadius}, false, 2);
        std::optional<glm::vec2> at = fresh.moveCharacter(character, {5, 0});
        ASSERT_TRUE(at);
        expectNear(*at, {apex.x - kRadius / std::sin(halfAngle), 0}, kFlush);
    }
}

TEST_F(CharacterMoving, UsesTheCircleWhereItSitsOnTheTurnedBody) {
    addStaticBox({0, 1.5f}, {3, 0.5f}, false, 1);  // near face y = 1
    BodyId character = world.addBody(BodyKind::Moving, {0, 0}, std::acos(0.0f));
    world.addCollider(character, Circle{{0.5f, 0}, kRadius}, false, 2);  // sits at (0, 0.5)
    // The circle's centre may rise to 1 - 0.3 = 0.7, and it sits 0.5 above the body, so the body
    // stops at 0.2. The result is the body's position, not the circle's.
    std::optional<glm::vec2> at = world.moveCharacter(character, {0, 2});
    ASSERT_TRUE(at);
    expectNear(*at, {0, 1 - kRadius - 0.5f}, kFlush);
}

TEST_F(CharacterMoving, PassesFreelyThroughWhatDoesNotBlock) {
    struct Case {
        const char* name;
        BodyKind kind;
        bool trigger;
        bool enabled;
    };
    const Case cases[] = {
        {"a trigger zone", BodyKind::Static, true, true},
        {"a switched-off wall", BodyKind::Static, false, false},
        {"another moving body", BodyKind::Moving, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld fresh(log);
        // The box covers x from 0.8 to 1.2, right across the path, so a blocking one would stop
        // the character at 0.5.
        BodyId obstacle = fresh.addBody(c.kind, {1, 0}, 0);
        ColliderId box = fresh.addCollider(obstacle, Box{{0, 0}, {0.2f, 2}, 0}, c.trigger, 1);
        fresh.setEnabled(box, c.enabled);
        BodyId character = fresh.addBody(BodyKind::Moving, {0, 0}, 0);
        fresh.addCollider(character, Circle{{0, 0}, kRadius}, false, 2);
        std::optional<glm::vec2> at = fresh.moveCharacter(character, {2, 0});
        ASSERT_TRUE(at);
        // Tighter than kFlush, since no contact should take even a sliver off the move.
        expectNear(*at, {2, 0}, 1e-5f);
        EXPECT_EQ(fresh.position(obstacle), glm::vec2(1, 0)) << "nothing is pushed";
    }
}

TEST_F(CharacterMoving, ABodyWithoutASolidCircleMovesFreely) {
    addStaticBox({1, 0}, {0.2f, 2}, false, 1);
    BodyId body = world.addBody(BodyKind::Moving, {0, 0}, 0);
    // Neither collider counts for blocking: the box is solid but no circle, and the circle is a
    // trigger. The wall ahead is solid, so only the body's own shapes explain the free move.
    world.addCollider(body, Box{{0, 0}, {0.3f, 0.3f}, 0}, false, 2);
    world.addCollider(body, Circle{{0, 0}, kRadius}, true, 3);
    EXPECT_EQ(world.moveCharacter(body, {2, 0}), glm::vec2(2, 0));
}

TEST_F(CharacterMoving, AMoveIntoAZoneIsReportedAtTheNextStep) {
    Placed zone = addStaticBox({3, 0}, {1, 1}, true, 1);
    Placed character = addMovingCircle({0, 0}, kRadius, false, 2);
    // This step settles the state before the move, with the zone starting at x = 2 and the circle
    // ending at 0.3. The entry can then come only from moveCharacter.
    EXPECT_TRUE(world.step(0.02f).stayed.empty());
    world.moveCharacter(character.body, {3, 0});
    EXPECT_EQ(world.step(0.02f).entered,
              (std::vector{TriggerPair{zone.collider, character.collider, 1, 2}}));
}

TEST_F(CharacterMoving, RefusesBadDisplacementsAndStaysPut) {
    Placed character = addMovingCircle({1, 2}, kRadius, false, 1);
    // The last value is finite, so being a number is not enough: a displacement can also be
    // refused for its size.
    const glm::vec2 refused[] = {{std::nanf(""), 0}, {0, INFINITY}, {1e6f, 0}};
    for (glm::vec2 displacement : refused) {
        // Cleared for each value so that the count proves one error line per refusal.
        errors.clear();
        EXPECT_FALSE(world.moveCharacter(character.body, displacement));
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(world.position(character.body), glm::vec2(1, 2));
    }
}

}  // namespace
}  // namespace engine::physics
