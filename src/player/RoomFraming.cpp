/*
 * Each step aims the camera on the same object and moves it so that its view fits the building,
 * with the framing functions doing the geometry. onStart records the pitch, lens and distance the
 * scene set, and every step derives from those records, so the widening does not build up from
 * frame to frame. A component that follows a subject has to place the camera before this step,
 * because the position found here is taken as the wish to be confined.
 */
#include "player/RoomFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/Render.h"
#include "platform/SceneObject.h"
#include "platform/UI.h"
#include "player/CamFollowPlayer.h"
#include "player/ViewFraming.h"

void RoomFraming::fields(engine::FieldVisitor& f) {
    f("_walls", _walls);
    f("_wallHeight", _wallHeight);
    f("_openFront", _openFront);
    f("_minHorizontalFov", _minHorizontalFov);
    f("_hud", _hud);
    f("_hudGap", _hudGap);
    f("_wholeBuilding", _wholeBuilding);
    f("_margin", _margin);
}

void RoomFraming::onStart() {
    const glm::vec3 forward = glm::normalize(sceneObject().forward());
    _scenePitch = glm::degrees(std::asin(std::clamp(-forward.y, 0.0f, 1.0f)));
    // Distance along the view to the floor at y = 0: a height of 10 with forward.y = -0.5 gives
    // 20. A nearly level or rising view gets 0, which makes onStep leave the camera alone.
    _sceneDistance = forward.y < -0.05f ? sceneObject().position().y / -forward.y : 0.0f;
    if (const auto* camera = sceneObject().get<engine::Camera>()) _sceneFov = camera->fieldOfView;
}

float RoomFraming::topShare(float aspect) const {
    const auto* canvas = _hud ? _hud->get<engine::Canvas>() : nullptr;
    if (!canvas || canvas->referenceHeight <= 0) return 0;
    // The canvas's shorter side holds referenceHeight units.
    aspect = std::max(aspect, 0.01f);
    // For a referenceHeight of 1000, aspect 2 gives 2000 x 1000 units and aspect 0.5 gives 1000 x
    // 2000.
    const glm::vec2 size =
        canvas->referenceHeight * glm::vec2(std::max(aspect, 1.0f), std::max(1.0f, 1.0f / aspect));
    float lowest = size.y;  // the lowest edge of the elements hung from the top of the screen
    for (const engine::SceneObject* element : _hud->children()) {
        const auto* rect = element->get<engine::UiRect>();
        if (!element->activeInHierarchy() || !rect) continue;
        // A negative wideAnchor.x means the element has no anchor of its own for wide screens, so
        // `anchor` decides.
        const bool wide = rect->wideAnchor.x >= 0 && size.x > size.y;
        if ((wide ? rect->wideAnchor.y : rect->anchor.y) < 1) continue;
        lowest = std::min(lowest, rect->canvasRect(size).y);
    }
    // Without any top element only the gap counts. The cap keeps the view's usable top edge from
    // dropping below the screen's centre.
    return std::clamp((size.y - lowest + _hudGap) / size.y, 0.0f, 0.5f);
}

void RoomFraming::onStep() {
    auto* camera = sceneObject().get<engine::Camera>();
    const framing::Building building = framing::buildingOf(_walls, _wallHeight, _openFront);
    if (!camera || building.empty() || _sceneDistance <= 0) return;
    framing::Lens lens =
        framing::lensFor(_scenePitch, _sceneFov, _minHorizontalFov, camera->aspect);
    lens.topShare = topShare(camera->aspect);
    const float pitch = glm::radians(lens.pitch);
    sceneObject().setForward({0.0f, -std::sin(pitch), std::cos(pitch)});
    camera->fieldOfView = lens.fov;
    if (_wholeBuilding) {
        const glm::vec2 middle = (building.min + building.max) / 2.0f;
        const float distance = framing::nearestShowingAll(lens, building, _margin);
        sceneObject().setPosition(
            framing::cameraPosition({middle.x, 0.0f, middle.y}, lens, distance));
        return;
    }
    // Where the camera, placed as the scene or a following component put it this frame, would look.
    const float scenePitch = glm::radians(_scenePitch);
    const glm::vec3 wanted =
        sceneObject().position() +
        _sceneDistance * glm::vec3(0.0f, -std::sin(scenePitch), std::cos(scenePitch));
    const float distance = std::min(_sceneDistance, framing::farthestInside(lens, building));
    // The view's width is checked at the followed object's depth, or at the wanted focus if
    // nothing is followed.
    const auto* follow = sceneObject().get<CamFollowPlayer>();
    const glm::vec3 subject =
        follow && follow->_OBToFollowTransform ? follow->_OBToFollowTransform->position() : wanted;
    const glm::vec3 focus = framing::focusInside(wanted, subject, lens, distance, building);
    sceneObject().setPosition(framing::cameraPosition(focus, lens, distance));
}
