/*
 * Picks the scene camera to show and converts it into the renderer's camera. showScreen gives the
 * cameras their aspect ratio, shownCamera chooses one, and renderCamera accepts its result
 * directly, null included.
 */
#include "engine/view/SceneCamera.h"

#include <glm/geometric.hpp>

#include "platform/Render.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace engine::view {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";
constexpr float kAheadWhenLevel = 10.0f;  // target distance for a camera that does not look down

// Walks depth first and overwrites the result, so the last enabled camera in tree order wins. An
// inactive object hides its whole subtree.
void lastShownCamera(const SceneObject& object, const Camera*& found) {
    if (!object.activeInHierarchy()) return;
    if (auto* camera = object.get<Camera>(); camera && camera->enabled()) found = camera;
    for (const SceneObject* child : object.children()) lastShownCamera(*child, found);
}

}  // namespace

void showScreen(World& world, glm::ivec2 viewport) {
    // At least one pixel each way, so a window of zero height does not divide by zero.
    const glm::vec2 pixels = glm::max(glm::vec2(viewport), glm::vec2(1.0f));
    for (Camera* camera : world.findComponents<Camera>(true)) camera->aspect = pixels.x / pixels.y;
}

const Camera* shownCamera(World& world) {
    // A tagged object whose camera is missing or disabled falls through to the search.
    if (const SceneObject* main = world.findWithTag(kMainCameraTag))
        if (auto* camera = main->get<Camera>(); camera && camera->enabled()) return camera;
    const Camera* found = nullptr;
    for (const SceneObject* root : world.roots()) lastShownCamera(*root, found);
    return found;
}

render::Camera renderCamera(const Camera* camera) {
    render::Camera result;
    if (!camera) return result;
    const SceneObject& object = camera->sceneObject();
    const glm::vec3 forward = glm::normalize(object.forward());
    result.position = object.position();
    // From a height of 5 with forward.y at -0.5 the floor is 10 units along the view. The -0.05
    // limit keeps a nearly level view from putting the target extremely far away.
    const float toFloor = forward.y < -0.05f ? -result.position.y / forward.y : kAheadWhenLevel;
    // A camera at or below the floor that looks down gets a distance of zero or less, and uses the
    // fixed one instead.
    result.target = result.position + forward * (toFloor > 0.0f ? toFloor : kAheadWhenLevel);
    result.up = object.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    result.fovDegrees = camera->fieldOfView;
    result.nearPlane = camera->nearPlane;
    result.farPlane = camera->farPlane;
    return result;
}

}  // namespace engine::view
