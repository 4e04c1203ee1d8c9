#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

using Contact = CharacterMover::Contact;

// A few rounds settle obstacles that a push out of one corner brings into reach.
constexpr int kPushRounds = 4;
// Overlaps shallower than this are touching, not blocking.
constexpr float kTouchTolerance = 1e-5f;
// Below this sine two contact normals count as parallel and give no corner to solve for.
constexpr float kParallelSine = 1e-3f;

bool blocks(const b2Fixture& fixture, const b2Body& self) {
    return !fixture.IsSensor() && fixture.GetBody() != &self &&
           fixture.GetBody()->GetType() == b2_staticBody;
}

// How deep the circle reaches into the obstacle and along which normal it gets out, from
// Box2D's own narrow phase; nullopt when they do not overlap.
std::optional<Contact> contactWith(const b2Fixture& obstacle, const b2CircleShape& circle,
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
    float depth = -world.separations[0];
    if (depth < kTouchTolerance) return std::nullopt;
    return Contact{world.normal, depth};  // the normal points from the obstacle to the circle
}

// The push out of the deepest contact, or, when that leaves another one overlapping, the push
// that ends touching both: pushing out of one wall of a corner at a time would bounce between
// them and sink into the corner.
b2Vec2 clearance(const std::vector<Contact>& contacts) {
    const Contact& deepest =
        *std::max_element(contacts.begin(), contacts.end(),
                          [](const Contact& a, const Contact& b) { return a.depth < b.depth; });
    b2Vec2 push = deepest.depth * deepest.normal;
    const Contact* worst = nullptr;
    float worstGap = kTouchTolerance;
    for (const Contact& c : contacts) {
        float gap = c.depth - b2Dot(push, c.normal);
        if (gap > worstGap) {
            worst = &c;
            worstGap = gap;
        }
    }
    if (!worst) return push;
    // Solve dot(push, n1) = d1 and dot(push, n2) = d2.
    const b2Vec2 n1 = deepest.normal, n2 = worst->normal;
    float det = b2Cross(n1, n2);
    // Parallel normals meet in no corner: clearing the second one as well is the best there is.
    if (std::abs(det) < kParallelSine) return push + worstGap * n2;
    return (1.0f / det) * b2Vec2(deepest.depth * n2.y - worst->depth * n1.y,
                                 worst->depth * n1.x - deepest.depth * n2.x);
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

        _contacts.clear();
        b2Transform circleXf(centre, b2Rot(0.0f));
        for (const b2Fixture* fixture : _collector.found) {
            if (!blocks(*fixture, self)) continue;
            if (std::optional<Contact> contact = contactWith(*fixture, circle, circleXf))
                _contacts.push_back(*contact);
        }
        if (_contacts.empty()) break;
        centre += clearance(_contacts);
    }
    return centre;
}

}  // namespace engine::physics
