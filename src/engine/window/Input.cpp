#include "engine/window/Input.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec2 keyboardAxis(bool left, bool right, bool back, bool forward) {
    glm::vec2 axis{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                   (forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f)};
    const float length = glm::length(axis);
    return length > 1.0f ? axis / length : axis;
}

glm::vec2 applyDeadZone(glm::vec2 raw, float deadZone) {
    const float length = glm::length(raw);
    if (length <= deadZone || length == 0.0f || deadZone >= 1.0f) return glm::vec2{0.0f};
    // Rescale so that leaving the dead zone starts from 0 instead of jumping to deadZone.
    const float scaled = glm::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return raw / length * scaled;
}

}  // namespace engine
