/*
 * Recomputes the object's position each step from the one recorded at start, so no drift
 * accumulates.
 */
#include "player/CamFollowPlayer.h"

#include "platform/Fields.h"

void CamFollowPlayer::fields(engine::FieldVisitor& f) {
    f("_OBToFollowTransform", _OBToFollowTransform);
    f("_OBAllPlayerTransform", _OBAllPlayerTransform);
    f("_thisPosition", _thisPosition);
}

void CamFollowPlayer::onStart() { _thisPosition = sceneObject().position(); }

void CamFollowPlayer::onStep() {
    if (!_OBToFollowTransform || !_OBAllPlayerTransform) return;
    // Start x 1, followed x 5 and reference x 2 give 4; a gap already there at start shifts the
    // first step.
    sceneObject().setPosition(_thisPosition + _OBToFollowTransform->position() -
                              _OBAllPlayerTransform->position());
}
