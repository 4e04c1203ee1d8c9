/*
 * Places an object in the scene tree and hands its life cycle to the runtime. Each object stores a
 * local placement; world position, rotation and scale are computed on request by recursing up the
 * parent chain, and the setters convert world values back to local ones. Activation, destruction
 * and component registration are passed to WorldRuntime, which runs the hooks. Reparenting edits
 * the child lists here, then tells the runtime that its ordered lists are out of date.
 */
#include "platform/SceneObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/world/WorldRuntime.h"

namespace engine {

namespace {
constexpr float kDegrees = 57.29578f;
}

SceneObject::SceneObject(World& world, std::string name, int scene)
    : _world(&world), _name(std::move(name)), _scene(scene) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const { return _parent ? _parent->path() + "/" + _name : _name; }

// Under a hidden parent just the object's own flag changes and no hook runs. When the parent is
// shown later, WorldRuntime::activate() walks down to the children whose own flag is set.
void SceneObject::setActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    bool parentActive = !_parent || _parent->_activeInHierarchy;
    if (!parentActive) return;
    if (active)
        WorldRuntime::of(*_world).activate(*this);
    else
        WorldRuntime::of(*_world).deactivate(*this);
}

void SceneObject::destroy() { WorldRuntime::of(*_world).destroyLater(*this); }

void SceneObject::updateActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == _parent || parent == this) return;
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // World placement must be read before _parent changes, because these getters walk the current
    // parent chain.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = _activeInHierarchy;

    auto& oldSiblings = _parent ? _parent->_children : WorldRuntime::of(*_world).rootList();
    std::erase(oldSiblings, this);
    _parent = parent;
    (parent ? parent->_children : WorldRuntime::of(*_world).rootList()).push_back(this);
    if (parent) _scene = parent->_scene;
    WorldRuntime::of(*_world).objectsChanged();
    // The move changes the tree order of the whole branch, so cached component lists holding
    // anything in it must be rebuilt.
    WorldRuntime::of(*_world).componentsChanged(*this, true);

    if (keepWorldPlacement) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // Scale is divided out per axis: world scale 2 under a parent of scale 4 becomes local
        // 0.5.
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
        _localScale = worldScale / parentScale;
    }
    // Computed from the flags, since _activeInHierarchy still describes the place under the old
    // parent.
    bool nowActive = _activeSelf && (!parent || parent->_activeInHierarchy);
    if (nowActive != wasActive) {
        if (nowActive)
            WorldRuntime::of(*_world).activate(*this);
        else
            WorldRuntime::of(*_world).deactivate(*this);
    }
}

// Siblings may share a name: for "A/B", an A without a B is passed over and the next A is tried.
SceneObject* SceneObject::findChild(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (SceneObject* child : _children) {
        if (child->_name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (SceneObject* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

glm::vec3 SceneObject::position() const {
    if (!_parent) return _localPosition;
    // A parent at (10, 0, 0) with scale 2 and no rotation puts local (1, 0, 0) at (12, 0, 0).
    return _parent->position() + _parent->rotation() * (_parent->lossyScale() * _localPosition);
}

void SceneObject::setPosition(glm::vec3 position) {
    if (!_parent) {
        _localPosition = position;
        return;
    }
    glm::vec3 relative = glm::inverse(_parent->rotation()) * (position - _parent->position());
    _localPosition = relative / _parent->lossyScale();
}

glm::quat SceneObject::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void SceneObject::setRotation(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    _localRotation =
        _parent ? glm::normalize(glm::inverse(_parent->rotation()) * rotation) : rotation;
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated parent with uneven
// scale it can differ from the scale in worldMatrix().
glm::vec3 SceneObject::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

glm::mat4 SceneObject::worldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                      glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->worldMatrix() * local : local;
}

float SceneObject::yaw() const {
    glm::vec3 f = forward();
    return std::atan2(f.x, f.z) * kDegrees;
}

void SceneObject::setYaw(float degrees) {
    setRotation(glm::angleAxis(degrees / kDegrees, glm::vec3(0, 1, 0)));
}

glm::vec3 SceneObject::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void SceneObject::setForward(glm::vec3 direction) {
    float length = glm::length(direction);
    // A direction of almost no length has no heading, so the rotation stays as it was.
    if (length < 1e-6f) return;
    direction /= length;
    float yawRadians = std::atan2(direction.x, direction.z);
    // A positive turn about X tips +Z downwards, hence the minus: direction (0, 1, 0) gives a
    // pitch of -90 degrees. The clamp keeps a rounded value just above 1 from turning asin into
    // NaN.
    float pitchRadians = -std::asin(glm::clamp(direction.y, -1.0f, 1.0f));
    setRotation(glm::angleAxis(yawRadians, glm::vec3(0, 1, 0)) *
                glm::angleAxis(pitchRadians, glm::vec3(1, 0, 0)));
}

void SceneObject::addComponent(std::unique_ptr<Component> component) {
    WorldRuntime::of(*_world).registerComponent(*this, std::move(component));
}

}  // namespace engine
