#pragma once
// How agents are named and set up.

#include <cstdint>

namespace engine::nav {

/// Names an agent of a NavWorld. Once the agent is removed its id goes stale and is never reused;
/// the default id is null and names no agent.
struct AgentId {
    std::uint32_t index = 0;       // the agent's slot in the crowd
    std::uint32_t generation = 0;  // 0 only in the null id

    friend bool operator==(AgentId, AgentId) = default;
};

/// How an agent moves. Distances in world units, times in seconds.
struct AgentParams {
    float radius = 0.4f;            // > 0; how close others may come
    float height = 1.8f;            // > 0
    float speed = 3.5f;             // top speed, >= 0
    float acceleration = 8.0f;      // > 0; also how hard it brakes
    float stoppingDistance = 0.0f;  // >= 0; it brakes to stand this far short of its destination
    bool avoidance = true;          // steer around other agents; off, it walks as if alone
};

}  // namespace engine::nav
