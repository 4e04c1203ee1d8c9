#include "player/GrabFoodItem.h"

#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Preferences.h"
#include "player/SurgirPratosScript.h"
#include "core/TutorialRequest.h"

void GrabFoodItem::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& visitor = other.sceneObject();
    if (!visitor.compareTag("Player")) return;
    if (prefs().getInt(keys::Arrow0) == 0) {
        TutorialRequest::canAnim = true;
        prefs().setInt(keys::Arrow0, 1);
    }
    if (auto* plates = visitor.get<SurgirPratosScript>()) plates->grabPlate(_plateNumber);
}

void GrabFoodItem::fields(engine::FieldVisitor& f) { f("_plateNumber", _plateNumber); }
