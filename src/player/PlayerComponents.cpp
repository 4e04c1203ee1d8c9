/*
 * Adds eight component types to the registry that the caller passes in; a further player component
 * needs its own include and add line here before this function makes it known to that registry.
 */
#include "player/PlayerComponents.h"

#include "platform/ComponentRegistry.h"
#include "player/CamFollowPlayer.h"
#include "player/GrabFoodItem.h"
#include "player/JoystickPress.h"
#include "player/RoomFraming.h"
#include "player/SubjectFraming.h"
#include "player/SurgirPratosScript.h"
#include "player/TrashScript.h"
#include "player/UpDownMovement.h"

void registerPlayerComponents(engine::ComponentRegistry& registry) {
    registry.add<UpDownMovement>();
    registry.add<JoystickPress>();
    registry.add<CamFollowPlayer>();
    registry.add<RoomFraming>();
    registry.add<SubjectFraming>();
    registry.add<SurgirPratosScript>();
    registry.add<GrabFoodItem>();
    registry.add<TrashScript>();
}
