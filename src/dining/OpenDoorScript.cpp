/*
 * Turns the player's entering and leaving of the trigger zone into the animator's Open flag, with
 * a sound on entering only. Other colliders are ignored by tag, and a missing animator or audio
 * manager just drops its part.
 */
#include "dining/OpenDoorScript.h"

#include "core/AnimatorParams.h"
#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

void OpenDoorScript::onStart() { audioMan = AudioManager::find(world()); }

void OpenDoorScript::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player)) return;
    if (_animDoor) _animDoor->setBool(anim::Open, true);
    if (audioMan) audioMan->Play(sounds::DoorSound);
}

void OpenDoorScript::onTriggerLeave(engine::Collider& other) {
    if (other.sceneObject().compareTag(tags::Player) && _animDoor)
        _animDoor->setBool(anim::Open, false);
}

void OpenDoorScript::fields(engine::FieldVisitor& f) { f("_animDoor", _animDoor); }
