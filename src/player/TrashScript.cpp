/*
 * While the player stays in the zone, swaps carried food for a dirty plate.
 */
#include "player/TrashScript.h"

#include "core/Tags.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "player/SurgirPratosScript.h"

void TrashScript::onTriggerStay(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player)) return;
    auto* plates = other.sceneObject().get<SurgirPratosScript>();
    if (!plates) return;
    const int code = plates->_numberPlateOn;
    if (code == SurgirPratosScript::kDirtyStack || code == SurgirPratosScript::kEmptyHands) return;
    // The hands must be emptied first, since grabDirtyPlates does nothing while food is held.
    plates->grabNothing();
    plates->grabDirtyPlates();
}
