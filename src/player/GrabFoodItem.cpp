/*
 * Gives out one kind of food, set by `_plateNumber`, to visitors of its trigger zone. The player
 * is served once on entering; other visitors go through handToWaiter, which is tried on entering
 * and again while they stay, so a waiter who gets this order while already inside is served too.
 * What is carried is kept by the visitor's SurgirPratosScript.
 */
#include "player/GrabFoodItem.h"

#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "core/StaffJobs.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "core/TutorialRequest.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "player/SurgirPratosScript.h"

void GrabFoodItem::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& visitor = other.sceneObject();
    if (!visitor.compareTag(tags::Player)) {
        handToWaiter(visitor);
        return;
    }
    if (prefs().getInt(keys::Arrow0) == 0) {
        TutorialRequest::canAnim = true;
        prefs().setInt(keys::Arrow0, 1);
    }
    auto* plates = visitor.get<SurgirPratosScript>();
    if (!plates) return;
    // grabPlate may refuse or change nothing, so the sound compares the code before and after: for
    // plate 3, 999 to 3 plays it, while 3 to 3 and a refused 0 stay silent.
    const int before = plates->_numberPlateOn;
    plates->grabPlate(_plateNumber);
    if (plates->_numberPlateOn == _plateNumber && before != _plateNumber)
        if (auto* audio = AudioManager::find(world())) audio->Play(sounds::PickFoodSound);
}

void GrabFoodItem::onTriggerStay(engine::Collider& other) { handToWaiter(other.sceneObject()); }

void GrabFoodItem::handToWaiter(engine::SceneObject& visitor) {
    if (!visitor.compareTag(tags::NPCWaiter)) return;
    auto* waiter = visitor.get<WaiterAgent>();
    auto* plates = visitor.get<SurgirPratosScript>();
    if (!waiter || !plates || waiter->plateSentFor() != _plateNumber) return;
    plates->grabPlate(_plateNumber);
    waiter->takeToTable();
}

void GrabFoodItem::fields(engine::FieldVisitor& f) { f("_plateNumber", _plateNumber); }
