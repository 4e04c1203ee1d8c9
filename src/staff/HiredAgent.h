#pragma once
// What every hired agent shares: a navigation agent walked by a state machine, the animator of its
// model, and the point it works from; and what every state of such an agent shares, the steps of
// a walk. The queues walk their lists of hired agents and skip entries that are gone or hidden.

#include <glm/glm.hpp>
#include <string>

#include "core/AnimatorParams.h"
#include "core/FSMController.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace staff {

/// The agent, or null when it no longer exists or its object is hidden.
template <class Agent>
Agent* shownAgent(const engine::Ref<Agent>& entry) {
    Agent* agent = entry.get();
    return agent && agent->sceneObject().activeInHierarchy() ? agent : nullptr;
}

/// The animator that walks an agent: its model's, on the child "Skin" (the object itself may carry
/// the "pop" it appears with), else the first one on the object or below.
inline engine::Animator* walkAnimator(const engine::SceneObject& agent) {
    if (const engine::SceneObject* skin = agent.findChild("Skin"))
        if (auto* animator = skin->get<engine::Animator>()) return animator;
    return agent.getInChildren<engine::Animator>(true);
}

/// What every state of a hired agent shares: the agent as a component, its navigation agent and
/// animator, and the steps of a walk to a point.
class HiredAgentState : public BaseState {
  public:
    static constexpr float kStuckSpeed = 0.15f;  // at or below it the agent's path is reset

    HiredAgentState(FSMController* fsmController, const engine::Component& owner,
                    engine::Ref<engine::NavAgent> agent, engine::Ref<engine::Animator> animator)
        : BaseState(fsmController), _owner(owner), _agent(agent), _animator(animator) {}

  protected:
    float deltaTime() const { return _owner.world().services().time.deltaTime(); }
    float speed() const { return _agent ? glm::length(_agent->velocity()) : 0.0f; }
    void setWalk(bool walking) {
        if (_animator) _animator->setBool(anim::Walk, walking);
    }
    /// The step of every walk: unstick a slow agent, then head for the point again.
    void walkTo(const engine::ObjectRef& point) {
        if (!_agent) return;
        if (speed() <= kStuckSpeed) _agent->resetPath();
        if (point) _agent->setDestination(point->position());
    }
    /// Straight-line distance, height included, from the agent to the point. A missing point is
    /// never reached: the agent keeps walking, as toward an unreachable one, until a timer ends it.
    float distanceTo(const engine::ObjectRef& point) const {
        return point ? glm::distance(_owner.sceneObject().position(), point->position()) : 1e9f;
    }
    /// Measures the distance to the point into `distance`; true when it is within `radius`, else
    /// one more step of the walk toward it.
    bool walkUntilWithin(const engine::ObjectRef& point, float radius, float& distance) {
        distance = distanceTo(point);
        if (distance <= radius) return true;
        walkTo(point);
        return false;
    }

    const engine::Component& _owner;
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<engine::Animator> _animator;
};

/// A hired agent in the role the dining room sees (`WaiterAgent`, `DishwasherAgent`). The agent
/// builds its states at start and enters the first one through `_fsmController`.
template <class Role>
class HiredAgent : public Role {
  public:
    engine::Ref<engine::Animator> _animator;  // "Walk"; found when created
    engine::Ref<engine::NavAgent> _agent;     // found when created
    engine::ObjectRef _basinPos;              // where it works from: a waiter's home, the sink

    ::FSMController& FSMController() { return _fsmController; }
    const ::FSMController& FSMController() const { return _fsmController; }
    /// Straight-line distance, height included, from the agent to a point.
    float GetDistanceBetweenPos(glm::vec3 point) const {
        return glm::distance(this->sceneObject().position(), point);
    }
    /// Distance in the floor plane from the agent to a point.
    float floorDistance(glm::vec3 point) const {
        const glm::vec3 at = this->sceneObject().position();
        return glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z));
    }
    /// True once the states exist and the machine has entered its first one.
    bool isRunning() const { return _fsmController._currentState != nullptr; }

    void onCreated() override {
        _animator = walkAnimator(this->sceneObject());
        _agent = this->sceneObject().template get<engine::NavAgent>();
    }
    void onStep() override {
        if (isRunning()) _fsmController._currentState->OnUpdate();
    }
    std::string stateName() const override { return _fsmController.currentStateName(); }

  protected:
    /// Reports a scene that leaves out what the agent cannot work without.
    void checkSetUp(const char* type) {
        if (!_agent || !_basinPos)
            this->log().error(std::string(type) + " on " + this->sceneObject().path() +
                              ": needs a NavAgent and _basinPos");
    }

    ::FSMController _fsmController;
};

}  // namespace staff
