#pragma once
// Which scene camera the window shows, and the render camera made from it.

#include <glm/vec2.hpp>

#include "engine/render/Camera.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::view {

/// Tells every camera of the world the shape of the screen it is shown on (width / height).
void showScreen(World& world, glm::ivec2 viewport);

/// The shown Camera on the object tagged "MainCamera", else the last shown Camera; null if none.
const Camera* shownCamera(World& world);

/// The render camera of a scene camera: its object's place and forward direction. The target
/// is where the view meets the floor (the shadows centre on it), or a point ahead when it
/// looks up. Without a camera: a default view of the room's middle.
render::Camera renderCamera(const Camera* camera);

}  // namespace engine::view
