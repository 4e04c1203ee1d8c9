#pragma once
// The queues walk their lists of hired agents and skip entries that are gone or hidden.

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace staff {

/// The agent, or null when it no longer exists or its object is hidden.
template <class Agent>
Agent* shownAgent(const engine::Ref<Agent>& entry) {
    Agent* agent = entry.get();
    return agent && agent->sceneObject().activeInHierarchy() ? agent : nullptr;
}

}  // namespace staff
