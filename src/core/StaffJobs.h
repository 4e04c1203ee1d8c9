#pragma once
// What the dining room asks of the staff. Tables, counters and sinks sit below the staff layer,
// so they reach the job queues and the agents through these interfaces, which the staff's
// components implement; the scene names the concrete components.

#include "platform/Component.h"

/// The waiter job queue: a table files an order and withdraws it.
class WaiterJobs : public engine::Component {
  public:
    /// The customer of table numberTable ordered food kind numberplate (0 to 5).
    virtual void callNpcWaiter(int numberTable, int numberplate) = 0;
    /// Withdraws the oldest queued job of the table; an assigned job is not affected.
    virtual void removePlateTable(int numberTable) = 0;
};

/// The dishwasher job queue: a table asks for its dirty plate to be taken, and withdraws it.
class DishJobs : public engine::Component {
  public:
    virtual void callNpc(int numberTable) = 0;
    virtual void removePlateTable(int numberTable) = 0;
};

/// A waiter as a food counter and a table see it.
class WaiterAgent : public engine::Component {
  public:
    /// The plate code of the food the waiter was last sent for (its food kind + 1).
    virtual int plateSentFor() const = 0;
    /// The waiter's current table is the one on this object.
    virtual bool isSentTo(const engine::SceneObject& table) const = 0;
    /// The waiter has its plate: it walks to its table.
    virtual void takeToTable() = 0;
    /// The waiter is done at its table: it walks home.
    virtual void goBack() = 0;
};

/// A dishwasher as a table and a sink see it.
class DishwasherAgent : public engine::Component {
  public:
    /// The dishwasher's current table is the one on this object.
    virtual bool isSentTo(const engine::SceneObject& table) const = 0;
    /// Shows the dirty plate it took in its hands.
    virtual void holdDirtyPlate() = 0;
    /// It stands at the sink, washing.
    virtual bool isWashing() const = 0;
    /// The sink finished its plate: the hands are empty and it looks for the next table.
    virtual void plateWashed() = 0;
};
