#pragma once
// The dishwasher job queue. A table asks for a dishwasher when its dirty plate shows: a searching
// dishwasher gets it at once, otherwise it waits, and each frame the oldest waiting table goes to
// the first searching dishwasher in hiring order; one that works from the table's room goes
// before the others (staff/Rooms.h).

#include <vector>

#include "core/StaffJobs.h"
#include "platform/Fields.h"

class ClientGeneral;
class NPCWashDishes;

class CallWashDishes : public DishJobs {
  public:
    std::vector<engine::Ref<ClientGeneral>> CliScript;  // the tables, in the waiter queue's order
    std::vector<engine::Ref<NPCWashDishes>>
        npcsDishes;  // hired dishwashers, in the order the office added them
    std::vector<engine::Ref<ClientGeneral>>
        clientesList;  // tables whose dirty plate waits, oldest first

    void callNpc(int numberTable) override;
    void removePlateTable(int numberTable) override;

    /// Hands out at most one waiting table.
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
