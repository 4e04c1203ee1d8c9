#include "dining/OpenDoorScript.h"

#include "core/AudioManager.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

void OpenDoorScript::onStart() { audioMan = AudioManager::find(world()); }

void OpenDoorScript::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag("Player")) return;
    if (_animDoor) _animDoor->setBool("Open", true);
    if (audioMan) audioMan->Play("DoorSound");
}

void OpenDoorScript::onTriggerLeave(engine::Collider& other) {
    if (other.sceneObject().compareTag("Player") && _animDoor) _animDoor->setBool("Open", false);
}

void OpenDoorScript::fields(engine::FieldVisitor& f) { f("_animDoor", _animDoor); }
