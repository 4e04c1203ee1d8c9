#include "player/GrabFoodItem.h"

#include "core/StaffJobs.h"
#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Preferences.h"
#include "player/SurgirPratosScript.h"
#include "core/TutorialRequest.h"

void GrabFoodItem::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& visitor = other.sceneObject();
    if (!visitor.compareTag("Player")) {
        handToWaiter(visitor);
        return;
    }
    if (prefs().getInt(keys::Arrow0) == 0) {
        TutorialRequest::canAnim = true;
        prefs().setInt(keys::Arrow0, 1);
    }
    if (auto* plates = visitor.get<SurgirPratosScript>()) plates->grabPlate(_plateNumber);
}

void GrabFoodItem::onTriggerStay(engine::Collider& other) { handToWaiter(other.sceneObject()); }

void GrabFoodItem::handToWaiter(engine::SceneObject& visitor) {
    if (!visitor.compareTag("NPCWaiter")) return;
    auto* waiter = visitor.get<WaiterAgent>();
    auto* plates = visitor.get<SurgirPratosScript>();
    if (!waiter || !plates || waiter->plateSentFor() != _plateNumber) return;
    plates->grabPlate(_plateNumber);
    waiter->takeToTable();
}

void GrabFoodItem::fields(engine::FieldVisitor& f) { f("_plateNumber", _plateNumber); }
