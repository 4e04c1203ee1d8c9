// Stale handles are recognised and bad values are refused with an error, changing nothing.

#include <cmath>

#include "PhysicsFixture.h"

namespace engine::physics {
namespace {

using PhysicsHandles = PhysicsFixture;
using PhysicsInput = PhysicsFixture;

// Calls the world with ids that no longer or never named anything, then with shapes, transforms
// and time steps it must refuse. The two groups differ in the log: a dead id fails quietly, while
// a bad value adds one line to the fixture's errors. After the refusals, the tests look at
// positions or trigger events to show that the world kept its state.
TEST_F(PhysicsHandles, StaleAndDefaultIdsDoNothing) {
    Placed gone = addMovingCircle({0, 0}, 0.5f, false, 1);
    ASSERT_TRUE(world.removeBody(gone.body));
    // The freed slots are reused by the next body and collider, under new generations.
    Placed reused = addMovingCircle({5, 5}, 0.5f, false, 2);
    // The premise of the test: with the same index in use again, only the generation tells the old
    // id from the new one.
    ASSERT_EQ(reused.body.index, gone.body.index);
    ASSERT_EQ(reused.collider.index, gone.collider.index);

    for (BodyId body : {gone.body, BodyId{}}) {
        EXPECT_FALSE(world.exists(body));
        EXPECT_FALSE(world.removeBody(body));
        EXPECT_FALSE(world.setTransform(body, {1, 1}, 0));
        EXPECT_FALSE(world.position(body));
        EXPECT_FALSE(world.moveCharacter(body, {1, 0}));
        // A refused add gives back the default id, which names no collider.
        EXPECT_EQ(world.addCollider(body, Circle{}, true, 3), ColliderId{});
    }
    for (ColliderId collider : {gone.collider, ColliderId{}}) {
        EXPECT_FALSE(world.exists(collider));
        EXPECT_FALSE(world.removeCollider(collider));
        EXPECT_FALSE(world.setEnabled(collider, false));
        EXPECT_FALSE(world.isEnabled(collider));
    }
    // Had the generation been ignored, the calls above would have moved, removed or switched off
    // this newcomer.
    EXPECT_EQ(world.position(reused.body), glm::vec2(5, 5));
    EXPECT_TRUE(world.isEnabled(reused.collider));
    EXPECT_TRUE(errors.empty()) << "stale ids are expected, not errors";
}

TEST_F(PhysicsHandles, RemovingAColliderKeepsItsBodyAndSiblings) {
    BodyId body = world.addBody(BodyKind::Moving, {0, 0}, 0);
    ColliderId first = world.addCollider(body, Circle{{0, 0}, 0.3f}, false, 1);
    // Same shape and place as the first, so only the id and data show which collider is left.
    ColliderId second = world.addCollider(body, Circle{{0, 0}, 0.3f}, false, 2);
    addStaticBox({0, 0}, {1, 1}, true, 3);
    ASSERT_TRUE(world.removeCollider(first));
    EXPECT_TRUE(world.exists(body));
    EXPECT_TRUE(world.exists(second));
    const TriggerEvents& events = world.step(0.02f);
    ASSERT_EQ(events.stayed.size(), 1u);
    EXPECT_EQ(events.stayed[0].other, second);
}

TEST_F(PhysicsInput, RefusedShapesAddNoCollider) {
    const float nan = std::nanf("");
    // Positive but below the minimum size, so a check against zero alone would let it pass.
    const float tiny = PhysicsWorld::kMinSize / 2;
    const Shape refused[] = {
        Box{{0, 0}, {0, 1}, 0},   Box{{0, 0}, {1, -1}, 0},       Box{{0, 0}, {tiny, 1}, 0},
        Box{{nan, 0}, {1, 1}, 0}, Box{{0, 0}, {1, 1}, INFINITY}, Circle{{0, 0}, 0},
        Circle{{0, 0}, -1},       Circle{{0, nan}, 1},           Circle{{0, 0}, nan},
    };
    BodyId body = world.addBody(BodyKind::Static, {0, 0}, 0);
    // A solid circle right over the body: if any refused shape had been added as a trigger, the
    // final step would report a pair.
    addMovingCircle({0, 0}, 1, false, 1);
    for (const Shape& shape : refused) {
        errors.clear();
        EXPECT_EQ(world.addCollider(body, shape, true, 2), ColliderId{});
        EXPECT_EQ(errors.size(), 1u);
    }
    EXPECT_TRUE(world.step(0.02f).stayed.empty());
}

TEST_F(PhysicsInput, RefusedTransformsKeepTheBodyWhereItWas) {
    const float nan = std::nanf("");
    Placed body = addMovingCircle({1, 2}, 0.5f, false, 1);
    EXPECT_FALSE(world.setTransform(body.body, {nan, 0}, 0));
    EXPECT_FALSE(world.setTransform(body.body, {0, 0}, INFINITY));
    EXPECT_EQ(world.position(body.body), glm::vec2(1, 2));
    EXPECT_EQ(world.addBody(BodyKind::Static, {0, nan}, 0), BodyId{});
    // One line each for the two transforms and the body that was not added.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(PhysicsInput, AnInvalidTimeStepIsLoggedAndStillReports) {
    addStaticBox({0, 0}, {1, 1}, true, 1);
    addMovingCircle({0, 0}, 0.5f, false, 2);
    for (float dt : {std::nanf(""), -0.02f}) {
        errors.clear();
        const TriggerEvents& events = world.step(dt);
        EXPECT_EQ(events.stayed.size(), 1u);
        // The bad step is replaced by zero in the events, while overlaps are still worked out, so
        // the pair keeps being listed.
        EXPECT_EQ(events.dt, 0.0f);
        EXPECT_EQ(errors.size(), 1u);
    }
}

}  // namespace
}  // namespace engine::physics
