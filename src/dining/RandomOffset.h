#pragma once
// A point drawn in a box: where customers appear and where cash lands.

#include <glm/glm.hpp>

#include "platform/Random.h"

namespace dining {

/// Three independent draws, uniform in [-s/2, s/2] (ends included) for s = size.x, size.y, size.z.
inline glm::vec3 randomOffset(engine::Random& random, glm::vec3 size) {
    const float x = random.range(-size.x / 2, size.x / 2);
    const float y = random.range(-size.y / 2, size.y / 2);
    const float z = random.range(-size.z / 2, size.z / 2);
    return {x, y, z};
}

}  // namespace dining
