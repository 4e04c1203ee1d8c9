/*
 * Registers the seven component types of the dining code with the registry it is handed. A
 * component of this room that is left out of the list is not made known to that registry here.
 */
#include "dining/DiningComponents.h"

#include "dining/AmountAppearScript.h"
#include "dining/ClientGeneral.h"
#include "dining/ClientScript.h"
#include "dining/GetCloseTableClient.h"
#include "dining/GrabMoneyScript.h"
#include "dining/OpenDoorScript.h"
#include "dining/WashDishesScript.h"
#include "platform/ComponentRegistry.h"

void registerDiningComponents(engine::ComponentRegistry& registry) {
    registry.add<ClientScript>();
    registry.add<GetCloseTableClient>();
    registry.add<ClientGeneral>();
    registry.add<GrabMoneyScript>();
    registry.add<AmountAppearScript>();
    registry.add<WashDishesScript>();
    registry.add<OpenDoorScript>();
}
