/*
 * Registers the eight staff component types with the engine's registry, so that scene files can
 * name them; a new staff component needs its include and its own add line here as well.
 */
#include "staff/StaffComponents.h"

#include "platform/ComponentRegistry.h"
#include "staff/CallPlateGarcom.h"
#include "staff/CallWashDishes.h"
#include "staff/CashierScript.h"
#include "staff/CourierScript.h"
#include "staff/HoldingDirtyPlateNPC.h"
#include "staff/MotoboyScript.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

void registerStaffComponents(engine::ComponentRegistry& registry) {
    registry.add<CallPlateGarcom>();
    registry.add<CallWashDishes>();
    registry.add<WaiterScript>();
    registry.add<NPCWashDishes>();
    registry.add<CashierScript>();
    registry.add<CourierScript>();
    registry.add<HoldingDirtyPlateNPC>();
    registry.add<MotoboyScript>();
}
