#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace engine::physics {

namespace {

// Box2D pairs solid colliders only with triggers: solid against solid is the character mover's
// business, and leaving those pairs out keeps the contact list to the overlaps we report.
constexpr uint16 kSolidBit = 0x1;
constexpr uint16 kTriggerBit = 0x2;

b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 toGlm(b2Vec2 v) { return {v.x, v.y}; }

bool isFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string text(glm::vec2 v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ')';
    return out.str();
}

// Why the shape cannot be a collider, or empty when it can.
std::string shapeProblem(const Shape& shape) {
    constexpr float min = PhysicsWorld::kMinSize;
    if (const Box* box = std::get_if<Box>(&shape)) {
        if (!isFinite(box->centre) || !isFinite(box->halfExtents) || !std::isfinite(box->angle))
            return "a box with non-finite values";
        if (box->halfExtents.x < min || box->halfExtents.y < min)
            return "a box with half extents " + text(box->halfExtents);
        return {};
    }
    const Circle& circle = std::get<Circle>(shape);
    if (!isFinite(circle.centre) || !std::isfinite(circle.radius))
        return "a circle with non-finite values";
    if (circle.radius < min) return "a circle of radius " + std::to_string(circle.radius);
    return {};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log)
    : _log(log), _world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), _mover(*_world) {}

PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::addBody(BodyKind kind, glm::vec2 position, float angle) {
    if (!isFinite(position) || !std::isfinite(angle)) {
        _log.error("physics: addBody refused a non-finite position or angle");
        return {};
    }
    b2BodyDef def;
    def.position = toB2(position);
    def.angle = angle;
    if (kind == BodyKind::Moving) {
        // Box2D only looks for contacts where a dynamic body takes part, and stops updating the
        // contacts of a sleeping one, so Moving bodies are dynamic and stay awake.
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0.0f;
    }
    return _bodies.insert(Body{_world->CreateBody(&def), {}});
}

bool PhysicsWorld::removeBody(BodyId id) {
    Body* body = _bodies.find(id);
    if (!body) return false;
    for (ColliderId collider : body->colliders) _colliders.erase(collider);
    _world->DestroyBody(body->body);  // takes its fixtures along
    return _bodies.erase(id);
}

bool PhysicsWorld::setTransform(BodyId id, glm::vec2 position, float angle) {
    Body* body = _bodies.find(id);
    if (!body) return false;
    if (!isFinite(position) || !std::isfinite(angle)) {
        _log.error("physics: setTransform refused a non-finite position or angle");
        return false;
    }
    body->body->SetTransform(toB2(position), angle);
    return true;
}

std::optional<glm::vec2> PhysicsWorld::position(BodyId id) const {
    const Body* body = _bodies.find(id);
    if (!body) return std::nullopt;
    return toGlm(body->body->GetPosition());
}

ColliderId PhysicsWorld::addCollider(BodyId bodyId, const Shape& shape, bool isTrigger,
                                     std::uint64_t userData) {
    Body* body = _bodies.find(bodyId);
    if (!body) return {};
    if (std::string problem = shapeProblem(shape); !problem.empty()) {
        _log.error("physics: addCollider refused " + problem);
        return {};
    }
    ColliderId id = _colliders.insert(Collider{bodyId, shape, isTrigger, userData});
    switchOn(*_colliders.find(id), id.index);
    body->colliders.push_back(id);
    return id;
}

bool PhysicsWorld::removeCollider(ColliderId id) {
    Collider* collider = _colliders.find(id);
    if (!collider) return false;
    switchOff(*collider);
    std::vector<ColliderId>& siblings = _bodies.find(collider->body)->colliders;
    siblings.erase(std::find(siblings.begin(), siblings.end(), id));
    return _colliders.erase(id);
}

bool PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    Collider* collider = _colliders.find(id);
    if (!collider) return false;
    if (enabled && !collider->fixture) switchOn(*collider, id.index);
    if (!enabled && collider->fixture) switchOff(*collider);
    return true;
}

bool PhysicsWorld::isEnabled(ColliderId id) const {
    const Collider* collider = _colliders.find(id);
    return collider && collider->fixture;
}

// A switched-off collider has no fixture at all: Box2D drops its contacts at once and a new
// fixture is paired again from scratch at the next step.
void PhysicsWorld::switchOn(Collider& collider, std::uint32_t index) {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    if (const Box* box = std::get_if<Box>(&collider.shape)) {
        polygon.SetAsBox(box->halfExtents.x, box->halfExtents.y, toB2(box->centre), box->angle);
        // The skin Box2D keeps around polygons serves its solver, which we never use; without
        // it zones and walls are exactly as large as given.
        polygon.m_radius = 0.0f;
        def.shape = &polygon;
    } else {
        const Circle& c = std::get<Circle>(collider.shape);
        circle.m_p = toB2(c.centre);
        circle.m_radius = c.radius;
        def.shape = &circle;
    }
    def.isSensor = collider.trigger;
    def.filter.categoryBits = collider.trigger ? kTriggerBit : kSolidBit;
    def.filter.maskBits = collider.trigger ? (kSolidBit | kTriggerBit) : kTriggerBit;
    def.userData.pointer = index;
    collider.fixture = _bodies.find(collider.body)->body->CreateFixture(&def);
    collider.stamp = _nextStamp++;
}

void PhysicsWorld::switchOff(Collider& collider) {
    if (!collider.fixture) return;
    collider.fixture->GetBody()->DestroyFixture(collider.fixture);
    collider.fixture = nullptr;
}

const TriggerEvents& PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) {
        _log.error("physics: step treats an invalid time step of " + std::to_string(dt) +
                   " s as 0");
        dt = 0.0f;
    }
    // Nothing here has a velocity, so Box2D's solver would only integrate zeros: stepping it by
    // 0 s skips the solver (so its iteration counts do not matter) and still finds new contacts
    // and refreshes every overlap.
    _world->Step(0.0f, 1, 1);

    auto overlap = [this](b2Fixture& trigger, b2Fixture& other) {
        auto triggerIndex = static_cast<std::uint32_t>(trigger.GetUserData().pointer);
        auto otherIndex = static_cast<std::uint32_t>(other.GetUserData().pointer);
        const Collider& t = _colliders.at(triggerIndex);
        const Collider& o = _colliders.at(otherIndex);
        TriggerPair pair{_colliders.idAt(triggerIndex), _colliders.idAt(otherIndex), t.userData,
                         o.userData};
        return Overlap{pair, t.stamp, o.stamp};
    };
    _current.clear();
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture& a = *c->GetFixtureA();
        b2Fixture& b = *c->GetFixtureB();
        if (a.IsSensor()) _current.push_back(overlap(a, b));
        if (b.IsSensor()) _current.push_back(overlap(b, a));
    }
    return _tracker.update(_current, dt);
}

std::optional<glm::vec2> PhysicsWorld::moveCharacter(BodyId id, glm::vec2 displacement) {
    Body* body = _bodies.find(id);
    if (!body) return std::nullopt;
    if (!isFinite(displacement)) {
        _log.error("physics: moveCharacter refused a non-finite displacement");
        return std::nullopt;
    }
    b2Body& b = *body->body;
    b2Vec2 moved = b.GetPosition() + toB2(displacement);
    if (const Collider* collider = characterCircle(*body)) {
        const Circle& circle = std::get<Circle>(collider->shape);
        b2Vec2 centre = b2Mul(b.GetTransform(), toB2(circle.centre));
        std::optional<b2Vec2> end = _mover.move(b, centre, circle.radius, toB2(displacement));
        if (!end) {
            _log.error("physics: moveCharacter refused a displacement of " + text(displacement) +
                       " m, too long to walk; use setTransform to teleport");
            return std::nullopt;
        }
        moved = b.GetPosition() + (*end - centre);
    }
    b.SetTransform(moved, b.GetAngle());
    return toGlm(moved);
}

const PhysicsWorld::Collider* PhysicsWorld::characterCircle(const Body& body) const {
    for (ColliderId id : body.colliders) {
        const Collider* collider = _colliders.find(id);
        if (collider->fixture && !collider->trigger &&
            std::holds_alternative<Circle>(collider->shape))
            return collider;
    }
    return nullptr;
}

}  // namespace engine::physics
