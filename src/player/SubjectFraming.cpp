/*
 * Turns a camera, without moving it, until a point above `_subject` lands on a chosen screen
 * position. Each step picks the lens and the screen position for the current aspect, takes the
 * direction to the point as yaw and pitch, and subtracts the angles by which that position lies
 * off the view's centre.
 */
#include "player/SubjectFraming.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/Render.h"
#include "platform/SceneObject.h"

void SubjectFraming::fields(engine::FieldVisitor& f) {
    f("_subject", _subject);
    f("_subjectHeight", _subjectHeight);
    f("_wideAt", _wideAt);
    f("_tallAt", _tallAt);
    f("_tallFieldOfView", _tallFieldOfView);
}

void SubjectFraming::onStart() {
    if (const auto* camera = sceneObject().get<engine::Camera>())
        _wideFieldOfView = camera->fieldOfView;
}

void SubjectFraming::onStep() {
    auto* camera = sceneObject().get<engine::Camera>();
    if (!_subject || !camera) return;
    const bool wide = camera->aspect >= 1;
    camera->fieldOfView = wide || _tallFieldOfView <= 0 ? _wideFieldOfView : _tallFieldOfView;
    const glm::vec3 to =
        _subject->position() + glm::vec3(0.0f, _subjectHeight, 0.0f) - sceneObject().position();
    const float level = std::hypot(to.x, to.z);
    // A point straight above or below the camera has no yaw, so the direction is kept.
    if (level <= 0) return;
    // Turned away from the subject by the angles at which the wanted screen point is seen.
    const glm::vec2 at = wide ? _wideAt : _tallAt;
    // With a 90 degree lens the slope is 1, so at aspect 1 an at.x of 1 takes 45 degrees off the
    // yaw.
    const float slope = std::tan(glm::radians(camera->fieldOfView) / 2);
    const float yaw = std::atan2(to.x, to.z) - std::atan(at.x * slope * camera->aspect);
    const float pitch = std::atan2(to.y, level) - std::atan(at.y * slope);
    sceneObject().setForward(
        {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)});
}
