/*
 * Builds left-handed camera matrices and the orthographic box a light's shadow map is drawn
 * through. lightBox() snaps the box to whole texels, LightBox::viewProjection() turns those
 * integers back into bounds, and holds() tells whether one box covers another on the same grid.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vector_relational.hpp>

namespace engine::render {

glm::mat4 viewMatrix(const Camera& camera) {
    return glm::lookAtLH(camera.position, camera.target, camera.up);
}

glm::mat4 viewProjection(const Camera& camera, float aspect) {
    return glm::perspectiveLH(glm::radians(camera.fovDegrees), aspect, camera.nearPlane,
                              camera.farPlane) *
           viewMatrix(camera);
}

LightBox lightBox(const Lighting& lighting, glm::vec3 centre, int shadowMapSize) {
    const glm::vec3 direction = glm::normalize(lighting.direction);
    // An up vector parallel to the light would leave lookAt without a sideways axis, so a nearly
    // vertical light takes z instead.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    LightBox box;
    // A pure rotation, so that a world point keeps its light-space spot from frame to frame;
    // the box around the centre then moves by whole texels only.
    box.view = glm::lookAt(glm::vec3(0.0f), direction, up);
    box.texel = 2.0f * lighting.shadowRadius / static_cast<float>(shadowMapSize);
    box.texels = shadowMapSize;
    const glm::vec3 middle = glm::vec3(box.view * glm::vec4(centre, 1.0f));
    // With a texel of 0.5, 8 texels and a middle x of 1.2, floor gives 2 and the corner is -2, so
    // the box spans -1 to 3.
    box.corner = glm::ivec2(glm::floor(glm::vec2(middle) / box.texel)) - shadowMapSize / 2;
    box.depthCentre = middle.z;
    box.depth = 4.0f * lighting.shadowRadius;
    return box;
}

glm::mat4 LightBox::viewProjection() const {
    const glm::vec2 low = glm::vec2(corner) * texel, high = glm::vec2(corner + texels) * texel;
    // The light looks along -z while ortho takes distances ahead of the eye, hence the negated
    // centre.
    return glm::ortho(low.x, high.x, low.y, high.y, -depthCentre - depth * 0.5f,
                      -depthCentre + depth * 0.5f) *
           view;
}

bool LightBox::holds(const LightBox& inner) const {
    // depthCentre is not snapped to the grid, so a centre moved along the light's direction gives
    // a box that fails here.
    return view == inner.view && texel == inner.texel && depthCentre == inner.depthCentre &&
           depth == inner.depth && glm::all(glm::greaterThanEqual(inner.corner, corner)) &&
           glm::all(glm::lessThanEqual(inner.corner + inner.texels, corner + texels));
}

glm::mat4 lightViewProjection(const Lighting& lighting, glm::vec3 centre, int shadowMapSize) {
    return lightBox(lighting, centre, shadowMapSize).viewProjection();
}

}  // namespace engine::render
