#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

glm::mat4 viewMatrix(const Camera& camera) {
    return glm::lookAtLH(camera.position, camera.target, camera.up);
}

glm::mat4 viewProjection(const Camera& camera, float aspect) {
    return glm::perspectiveLH(glm::radians(camera.fovDegrees), aspect, camera.nearPlane,
                              camera.farPlane) *
           viewMatrix(camera);
}

glm::mat4 lightViewProjection(const Lighting& lighting, glm::vec3 centre, int shadowMapSize) {
    const glm::vec3 direction = glm::normalize(lighting.direction);
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float radius = lighting.shadowRadius;
    const float depth = 4.0f * radius;
    // A pure rotation, so that a world point keeps its light-space spot from frame to frame;
    // the box around the centre then moves by whole texels only.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), direction, up);
    const float texel = 2.0f * radius / static_cast<float>(shadowMapSize);
    const glm::vec3 middle = glm::vec3(view * glm::vec4(centre, 1.0f));
    const glm::vec2 snapped = glm::floor(glm::vec2(middle) / texel) * texel;
    return glm::ortho(snapped.x - radius, snapped.x + radius, snapped.y - radius,
                      snapped.y + radius, -middle.z - depth * 0.5f, -middle.z + depth * 0.5f) *
           view;
}

}  // namespace engine::render
