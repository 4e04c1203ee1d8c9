#pragma once
// The queues walk their lists of hired agents and skip entries that are gone or hidden.

#include "platform/Animation.h"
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

}  // namespace staff
