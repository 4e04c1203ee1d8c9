#pragma once
// What every hired agent shares: a navigation agent walked by a state machine, the animator of its
// model, and the point it works from. The queues walk their lists of hired agents and skip
// entries that are gone or hidden.

#include <glm/glm.hpp>
#include <string>

#include "core/FSMController.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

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
    float GetDistanceBetweenPos(glm::vec3 point) const { return glm::distance(this->sceneObject().position(), point); }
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
            this->log().error(std::string(type) + " on " + this->sceneObject().path() + ": needs a NavAgent and _basinPos");
    }

    ::FSMController _fsmController;
};

}  // namespace staff
