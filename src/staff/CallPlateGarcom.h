#pragma once
// The waiter job queue. A table files a job (its table, the counter of the ordered food) when its
// customer orders; each frame the oldest job goes to the first free waiter in hiring order that
// works from the table's room, else to the first free one (staff/Rooms.h).

#include <vector>

#include "core/StaffJobs.h"
#include "platform/Fields.h"

class ClientGeneral;
class WaiterScript;

class CallPlateGarcom : public WaiterJobs {
  public:
    std::vector<engine::Ref<ClientGeneral>> CliScript;  // every table; the index is its number
    std::vector<engine::ObjectRef> CounterTransform;  // the counter point of each food kind 0 to 5
    std::vector<engine::Ref<WaiterScript>>
        npcsWaiter;  // hired waiters, in the order the office added them
    std::vector<engine::Ref<ClientGeneral>> clientesList;  // tables of the open jobs, oldest first
    std::vector<engine::ObjectRef> counterTransformList;   // counter point of each open job

    /// Files a job, but only while a waiter is hired: an order is never remembered for later.
    void callNpcWaiter(int numberTable, int numberplate) override;
    void removePlateTable(int numberTable) override;

    /// Numbers the tables by their place in CliScript.
    void onStart() override;
    /// Hands out at most one job.
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void assign(WaiterScript& waiter);
};
