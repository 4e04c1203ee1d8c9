// Enter / stay / leave as colliders move, switch off and on, and disappear.

#include <cmath>

#include "PhysicsFixture.h"

namespace engine::physics {
namespace {

// Checks the three lists a step returns against what happened since the step before. Pairs that
// began are in entered, pairs that ended are in left, and those overlapping now are in stayed,
// which includes the ones just entered. Changes to transforms, switches and removals become
// visible in these lists only at the following step, so each test changes the world, steps, and
// then reads. Pairs carry the user data given to addCollider, which lets a test recognise a
// collider even after it is gone.
constexpr float kDt = 0.02f;

using TriggerZones = PhysicsFixture;

TEST_F(TriggerZones, ReportEnterOnceStayEveryStepAndLeaveOnceForACircleWalkingThroughAZone) {
    // User data 7 marks the zone and 9 the walker, so a pair with its sides swapped would not
    // match.
    Placed zone = addStaticBox({0.0f, 0.0f}, {1.0f, 1.0f}, true, 7);
    Placed walker = addMovingCircle({-3.0f, 0.0f}, 0.25f, false, 9);
    const TriggerPair expected{zone.collider, walker.collider, 7, 9};

    int enters = 0, leaves = 0;
    bool wasInside = false;
    for (int i = 0; i <= 20; ++i) {
        // Runs from -3 to 3 in steps of 0.3. The walker is inside from i = 6 (x = -1.2) to i = 14
        // (x = 1.2), enters at the first and leaves at i = 15 (x = 1.5).
        float x = -3.0f + 0.3f * static_cast<float>(i);
        ASSERT_TRUE(world.setTransform(walker.body, {x, 0.2f}, 0.0f));
        const TriggerEvents& events = world.step(kDt);
        EXPECT_EQ(events.dt, kDt);

        // Measuring x alone is enough because y = 0.2 lies within the zone's height. No sampled x
        // comes closer than 0.05 to the limit, so rounding cannot flip the answer.
        bool inside = std::abs(x) < 1.25f;  // half the zone plus the radius
        SCOPED_TRACE("x = " + std::to_string(x));
        // The pair is already expected here on the step it enters, and no longer on the step it
        // leaves.
        EXPECT_EQ(events.stayed, inside ? std::vector{expected} : std::vector<TriggerPair>{});
        EXPECT_EQ(events.entered.size(), inside && !wasInside ? 1u : 0u);
        EXPECT_EQ(events.left.size(), !inside && wasInside ? 1u : 0u);
        for (const TriggerPair& pair : events.entered) EXPECT_EQ(pair, expected);
        for (const TriggerPair& pair : events.left) EXPECT_EQ(pair, expected);
        enters += static_cast<int>(events.entered.size());
        leaves += static_cast<int>(events.left.size());
        // Updated last, because the expectations above compare this step with the previous one.
        wasInside = inside;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

TEST_F(TriggerZones, NoticeMovesOfEitherSideAfterStandingStillForLong) {
    Placed zone = addStaticBox({0, 0}, {1, 1}, true, 7);
    Placed walker = addMovingCircle({5, 0}, 0.25f, false, 9);
    // At 0.02 s a step this is 4 seconds without a change. A sleeping body must still have its
    // next move noticed.
    auto standStill = [this] {
        for (int i = 0; i < 200; ++i) world.step(kDt);  // long enough to fall asleep in Box2D
    };
    standStill();
    world.setTransform(walker.body, {0, 0}, 0);
    EXPECT_EQ(world.step(kDt).entered.size(), 1u);
    standStill();
    world.setTransform(walker.body, {5, 0}, 0);
    EXPECT_EQ(world.step(kDt).left.size(), 1u);
    standStill();
    // Now the static side moves: the zone covers x from 4 to 6 and y from -0.5 to 1.5, over the
    // walker waiting at (5, 0).
    world.setTransform(zone.body, {5, 0.5f}, 0);  // a zone placed by a script
    EXPECT_EQ(world.step(kDt).entered.size(), 1u);
}

TEST_F(TriggerZones, ReportOverlapsOfRotatedAndOffsetZones) {
    struct Case {
        const char* name;
        float bodyAngle;
        Box box;
        glm::vec2 point;
        bool overlaps;
    };
    const float quarter = std::acos(0.0f);  // 90 degrees
    const float eighth = quarter / 2.0f;
    // The point (1.3, 1.3) is 1.84 along this bar, within its 2. The point (0.5, -0.5) is 0.71
    // across it, more than the 0.2 half width plus the probe's 0.1.
    const Box diagonal{{0, 0}, {2.0f, 0.2f}, eighth};
    // Turned by 22.5 degrees here and by as much again through the body. With only one of the two
    // angles applied, the point would be 0.70 off the bar's axis and miss.
    const Box halfTurned{{0, 0}, {2.0f, 0.2f}, eighth / 2};
    // A quarter turn of the body carries this centre from (2, 0) to (0, 2). The two cases using it
    // probe both places, so a box that ignored its body's angle fails both.
    const Box offset{{2.0f, 0}, {0.5f, 0.5f}, 0.0f};
    const Case cases[] = {
        {"along a diagonal zone", 0, diagonal, {1.3f, 1.3f}, true},
        {"across a diagonal zone", 0, diagonal, {1.0f, -1.0f}, false},
        {"beside a diagonal zone", 0, diagonal, {0.5f, -0.5f}, false},
        {"body and box angles add up", eighth / 2, halfTurned, {1.3f, 1.3f}, true},
        {"offset box turns with its body", quarter, offset, {0.0f, 2.0f}, true},
        {"offset box left its unturned place", quarter, offset, {2.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld fresh(log);
        BodyId zoneBody = fresh.addBody(BodyKind::Static, {0.0f, 0.0f}, c.bodyAngle);
        fresh.addCollider(zoneBody, c.box, true, 1);
        BodyId probe = fresh.addBody(BodyKind::Moving, c.point, 0.0f);
        fresh.addCollider(probe, Circle{{0, 0}, 0.1f}, false, 2);
        EXPECT_EQ(fresh.step(kDt).stayed.size(), c.overlaps ? 1u : 0u);
    }
}

TEST_F(TriggerZones, SwitchingEitherSideOffSendsLeaveAndSwitchingItOnSendsEnterAgain) {
    // Both sides are tried because a pair must end whichever of its colliders is switched off.
    for (bool switchZone : {true, false}) {
        SCOPED_TRACE(switchZone ? "zone switched" : "walker switched");
        PhysicsWorld fresh(log);
        BodyId zoneBody = fresh.addBody(BodyKind::Static, {0, 0}, 0);
        ColliderId zone = fresh.addCollider(zoneBody, Box{{0, 0}, {1, 1}, 0}, true, 7);
        BodyId walkerBody = fresh.addBody(BodyKind::Moving, {0, 0}, 0);
        ColliderId walker = fresh.addCollider(walkerBody, Circle{{0, 0}, 0.25f}, false, 9);
        const TriggerPair pair{zone, walker, 7, 9};
        ColliderId switched = switchZone ? zone : walker;

        ASSERT_EQ(fresh.step(kDt).entered, std::vector{pair});
        ASSERT_TRUE(fresh.setEnabled(switched, false));
        EXPECT_FALSE(fresh.isEnabled(switched));
        const TriggerEvents& off = fresh.step(kDt);
        EXPECT_EQ(off.left, std::vector{pair});
        EXPECT_TRUE(off.stayed.empty());
        // The leave belongs to the previous step; here nothing is left to report.
        EXPECT_TRUE(fresh.step(kDt).stayed.empty()) << "a switched-off collider stays quiet";

        ASSERT_TRUE(fresh.setEnabled(switched, true));
        const TriggerEvents& on = fresh.step(kDt);
        EXPECT_EQ(on.entered, std::vector{pair});
        EXPECT_EQ(on.stayed, std::vector{pair});

        // Off and on again between the same two steps still reads as a fresh visit.
        fresh.setEnabled(switched, false);
        fresh.setEnabled(switched, true);
        // The pair overlaps before and after, so comparing only the two end states would miss the
        // break. It has to appear in all three lists at once.
        const TriggerEvents& flicker = fresh.step(kDt);
        EXPECT_EQ(flicker.left, std::vector{pair});
        EXPECT_EQ(flicker.entered, std::vector{pair});
        EXPECT_EQ(flicker.stayed, std::vector{pair});
    }
}

TEST_F(TriggerZones, SwitchingOnOrOffTwiceChangesNothing) {
    Placed zone = addStaticBox({0, 0}, {1, 1}, true, 7);
    Placed walker = addMovingCircle({0, 0}, 0.25f, false, 9);
    world.step(kDt);
    // True means the id was valid, not that something changed. The running visit must not be
    // restarted.
    EXPECT_TRUE(world.setEnabled(walker.collider, true));
    EXPECT_TRUE(world.step(kDt).left.empty());

    world.setEnabled(zone.collider, false);
    // This step uses up the leave from switching off, so a leave in the step below could only come
    // from the second call.
    world.step(kDt);
    EXPECT_TRUE(world.setEnabled(zone.collider, false));
    const TriggerEvents& events = world.step(kDt);
    EXPECT_TRUE(events.left.empty());
    EXPECT_TRUE(events.entered.empty());
}

TEST_F(TriggerZones, RemovingEitherSideSendsLeaveWithItsUserData) {
    // Removing a body takes its colliders along, so all four ways must end the pair alike.
    enum class Removal { WalkerCollider, WalkerBody, ZoneCollider, ZoneBody };
    for (Removal removal :
         {Removal::WalkerCollider, Removal::WalkerBody, Removal::ZoneCollider, Removal::ZoneBody}) {
        SCOPED_TRACE(static_cast<int>(removal));
        PhysicsWorld fresh(log);
        BodyId zoneBody = fresh.addBody(BodyKind::Static, {0, 0}, 0);
        ColliderId zone = fresh.addCollider(zoneBody, Box{{0, 0}, {1, 1}, 0}, true, 7);
        BodyId walkerBody = fresh.addBody(BodyKind::Moving, {0, 0}, 0);
        ColliderId walker = fresh.addCollider(walkerBody, Circle{{0, 0}, 0.25f}, false, 9);
        ASSERT_EQ(fresh.step(kDt).stayed.size(), 1u);

        switch (removal) {
            case Removal::WalkerCollider:
                ASSERT_TRUE(fresh.removeCollider(walker));
                break;
            case Removal::WalkerBody:
                ASSERT_TRUE(fresh.removeBody(walkerBody));
                break;
            case Removal::ZoneCollider:
                ASSERT_TRUE(fresh.removeCollider(zone));
                break;
            case Removal::ZoneBody:
                ASSERT_TRUE(fresh.removeBody(zoneBody));
                break;
        }
        const TriggerEvents& events = fresh.step(kDt);
        // One of these ids is already dead, yet the event still carries both ids and both data
        // values, so a handler can tell who left.
        EXPECT_EQ(events.left, (std::vector{TriggerPair{zone, walker, 7, 9}}));
        EXPECT_TRUE(events.stayed.empty());
        // At least one of the two must be gone; the other may well still exist.
        EXPECT_FALSE(fresh.exists(zone) && fresh.exists(walker));
        EXPECT_TRUE(fresh.step(kDt).left.empty()) << "leave is sent once";
    }
}

TEST_F(TriggerZones, RemovalsWhileHandlingEventsAreSafeAndReportedNextStep) {
    Placed zone = addStaticBox({0, 0}, {2, 2}, true, 100);
    // A walker's user data is also its index in this list, which is how the handler below finds
    // the body to remove.
    std::vector<Placed> walkers;
    for (int i = 0; i < 4; ++i)
        walkers.push_back(addMovingCircle({0.5f * static_cast<float>(i), 0}, 0.2f, false, i));

    // The handler of each stay removes its walker, and the zone after the second one.
    const TriggerEvents& events = world.step(kDt);
    ASSERT_EQ(events.stayed.size(), 4u);
    // The list is walked while bodies and colliders disappear, so a removal must not alter the
    // events already handed out.
    for (const TriggerPair& pair : events.stayed) {
        EXPECT_TRUE(world.removeBody(walkers[pair.otherData].body));
        // Walkers 2 and 3 are still to be handled at this point, and their pairs have lost the
        // zone before they lose the walker.
        if (pair.otherData == 1) {
            EXPECT_TRUE(world.removeBody(zone.body));
        }
        // False because removing the body already removed its collider.
        EXPECT_FALSE(world.removeCollider(pair.other));
    }
    const TriggerEvents& next = world.step(kDt);
    // One leave per pair, even where both sides were removed, and still in the order of the
    // walkers.
    ASSERT_EQ(next.left.size(), 4u);
    for (std::uint64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(next.left[i].triggerData, 100u);
        EXPECT_EQ(next.left[i].otherData, i);
    }
}

TEST_F(TriggerZones, ListPairsInTheOrderTheyBeganAndRepeatExactly) {
    // Walkers enter in waves. Within a wave the order is that of switching on, whatever the
    // order of the moves: walker 1, switched off and on again, comes after walker 2.
    auto run = [](PhysicsWorld& w) {
        // Holds copies of each step's events, so that steps can be compared after the run.
        std::vector<TriggerEvents> history;
        BodyId zoneBody = w.addBody(BodyKind::Static, {0, 0}, 0);
        w.addCollider(zoneBody, Box{{0, 0}, {1, 1}, 0}, true, 0);
        std::vector<BodyId> bodies;
        std::vector<ColliderId> colliders;
        for (int i = 1; i <= 4; ++i) {
            // Walkers start at x = 10, 20, 30 and 40, all outside the zone. Their data counts from
            // 1, so bodies[3] is walker 4.
            bodies.push_back(w.addBody(BodyKind::Moving, {10.0f * static_cast<float>(i), 0}, 0));
            colliders.push_back(w.addCollider(bodies.back(), Circle{{0, 0}, 0.1f}, false, i));
        }
        w.setTransform(bodies[3], {0, 0}, 0);
        history.push_back(w.step(kDt));
        // Walker 3 is moved before walker 1, yet the step must list 1 before 3.
        w.setTransform(bodies[2], {0.1f, 0}, 0);
        w.setTransform(bodies[0], {0.2f, 0}, 0);
        history.push_back(w.step(kDt));
        w.setTransform(bodies[3], {10, 0}, 0);
        w.setTransform(bodies[1], {0.3f, 0}, 0);
        w.setEnabled(colliders[0], false);
        // Turning it back on gives walker 1 a new place in the order, behind walker 2, which
        // enters in the same step.
        w.setEnabled(colliders[0], true);
        history.push_back(w.step(kDt));
        return history;
    };
    auto others = [](const std::vector<TriggerPair>& pairs) {
        std::vector<std::uint64_t> data;
        for (const TriggerPair& pair : pairs) data.push_back(pair.otherData);
        return data;
    };

    std::vector<TriggerEvents> history = run(world);
    EXPECT_EQ(others(history[1].entered), (std::vector<std::uint64_t>{1, 3}));
    EXPECT_EQ(others(history[1].stayed), (std::vector<std::uint64_t>{4, 1, 3}));
    // Walker 4 walked out and walker 1 was switched off; 4 comes first because its pair began a
    // step earlier.
    EXPECT_EQ(others(history[2].left), (std::vector<std::uint64_t>{4, 1}));
    EXPECT_EQ(others(history[2].entered), (std::vector<std::uint64_t>{2, 1}));
    // Walker 3 is the only visit that carried on. Walker 1 lost its earlier place and returns at
    // the end.
    EXPECT_EQ(others(history[2].stayed), (std::vector<std::uint64_t>{3, 2, 1}));

    // The same calls in a new world must give the same lists in the same order at every step.
    PhysicsWorld again(log);
    std::vector<TriggerEvents> repeat = run(again);
    for (std::size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(repeat[i].entered, history[i].entered);
        EXPECT_EQ(repeat[i].stayed, history[i].stayed);
        EXPECT_EQ(repeat[i].left, history[i].left);
    }
}

}  // namespace
}  // namespace engine::physics
