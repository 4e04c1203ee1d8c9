#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Corners touch two obstacles at once; a few rounds of pushes settle them.
constexpr int kPushRounds = 4;
// Overlaps shallower than this are touching, not blocking.
constexpr float kTouchTolerance = 1e-5f;

bool blocks(const b2Fixture& fixture, const b2Body& self) {
    return !fixture.IsSensor() && fixture.GetBody() != &self &&
           fixture.GetBody()->GetType() == b2_staticBody;
}

// How far the circle reaches into the obstacle (negative separation) and along which normal it
// gets out, from Box2D's own narrow phase.
std::optional<b2Vec2> pushOut(const b2Fixture& obstacle, const b2CircleShape& circle,
                              const b2Transform& circleXf) {
    const b2Transform& obstacleXf = obstacle.GetBody()->GetTransform();
    const b2Shape* shape = obstacle.GetShape();
    b2Manifold manifold;
    switch (shape->GetType()) {
        case b2Shape::e_polygon:
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shape),
                                      obstacleXf, &circle, circleXf);
            break;
        case b2Shape::e_circle:
            b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shape), obstacleXf,
                             &circle, circleXf);
            break;
        default:
            return std::nullopt;  // the world only holds boxes and circles
    }
    if (manifold.pointCount == 0) return std::nullopt;
    b2WorldManifold world;
    world.Initialize(&manifold, obstacleXf, shape->m_radius, circleXf, circle.m_radius);
    float separation = world.separations[0];
    if (separation > -kTouchTolerance) return std::nullopt;
    return -separation * world.normal;  // the normal points from the obstacle to the circle
}

}  // namespace

bool CharacterMover::Collector::ReportFixture(b2Fixture* fixture) {
    found.push_back(fixture);
    return true;
}

std::optional<b2Vec2> CharacterMover::move(const b2Body& self, b2Vec2 centre, float radius,
                                           b2Vec2 displacement) {
    float stepLength = radius * kSubStepFraction;
    float steps = std::ceil(displacement.Length() / stepLength);
    if (steps > kMaxSubSteps) return std::nullopt;
    int count = std::max(1, static_cast<int>(steps));
    b2Vec2 step = (1.0f / static_cast<float>(count)) * displacement;
    // Walking in short steps and pushing out after each one keeps the part of the motion that
    // runs along a wall: that is the slide.
    for (int i = 0; i < count; ++i) centre = depenetrate(self, centre + step, radius);
    return centre;
}

b2Vec2 CharacterMover::depenetrate(const b2Body& self, b2Vec2 centre, float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    for (int round = 0; round < kPushRounds; ++round) {
        b2AABB box;
        box.lowerBound = centre - b2Vec2(radius, radius);
        box.upperBound = centre + b2Vec2(radius, radius);
        _collector.found.clear();
        _world.QueryAABB(&_collector, box);

        bool pushed = false;
        for (const b2Fixture* fixture : _collector.found) {
            if (!blocks(*fixture, self)) continue;
            b2Transform circleXf(centre, b2Rot(0.0f));
            if (std::optional<b2Vec2> push = pushOut(*fixture, circle, circleXf)) {
                centre += *push;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    return centre;
}

}  // namespace engine::physics
