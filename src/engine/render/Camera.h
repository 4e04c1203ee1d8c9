#pragma once
// The camera and light of a frame, and the matrices made from them.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct Camera {
    glm::vec3 position{0.0f, 13.0f, -9.0f};
    glm::vec3 target{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};  // the screen's up; any vector not along the view direction
    float fovDegrees = 38.0f;        // vertical
    float nearPlane = 0.5f;
    float farPlane = 150.0f;
};

struct Lighting {
    glm::vec3 direction{0.4f, -1.0f,
                        -0.55f};         // the way the sunlight travels: down, away from the camera
    glm::vec3 key{1.05f, 0.93f, 0.78f};  // warm sun
    glm::vec3 sky{0.46f, 0.5f, 0.58f};   // ambient from above
    glm::vec3 ground{0.36f, 0.3f, 0.26f};  // ambient bounced from the floor
    float shadowRadius = 14.0f;            // half the side of the shadowed square around the target
};

/// World to view space. The world is seen left-handed, as the game lays it out: a camera
/// looking along +z with up +y has +x on its right.
glm::mat4 viewMatrix(const Camera& camera);
/// World to clip space for a viewport of the given aspect (width / height). It mirrors the
/// usual right-handed projection, so front faces wind clockwise on screen.
glm::mat4 viewProjection(const Camera& camera, float aspect);

/// The sun's orthographic view of a square of the world on a grid of shadow-map texels that is
/// fixed in the world: boxes on the same grid hold the same depths at the same texels.
struct LightBox {
    glm::mat4 view{1.0f};      // world to light space: a pure rotation
    float texel = 1.0f;        // world units a texel covers
    glm::ivec2 corner{0};      // the lower-left texel, counted from light space's origin
    int texels = 1;            // of a side
    float depthCentre = 0.0f;  // light-space z the depth range is centred on
    float depth = 1.0f;        // its length

    /// World to the light's clip space.
    glm::mat4 viewProjection() const;
    /// Whether `inner` lies wholly inside this box, on the same grid and depth range.
    bool holds(const LightBox& inner) const;
};

/// A box around `centre` of `shadowMapSize` texels covering twice the light's shadow radius,
/// snapped to the grid so that shadow edges do not crawl while the camera follows the player.
LightBox lightBox(const Lighting& lighting, glm::vec3 centre, int shadowMapSize);

/// World to the light's clip space of lightBox().
glm::mat4 lightViewProjection(const Lighting& lighting, glm::vec3 centre, int shadowMapSize);

}  // namespace engine::render
