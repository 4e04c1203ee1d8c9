#pragma once
// A hired dishwasher: a navigation agent on a four-state machine (see WashDishesStates.h) that
// takes dirty plates from the tables and washes them at the sink.

#include <memory>
#include <string>
#include <vector>

#include "core/StaffJobs.h"
#include "platform/Fields.h"
#include "staff/HiredAgent.h"
#include "staff/WashDishesStates.h"

class NPCWashDishes : public staff::HiredAgent<DishwasherAgent> {
  public:
    std::vector<engine::ObjectRef> _otherBasinPos;  // its washing points at other sinks (the
                                                    // second room's): the nearest shown is used
    // The state objects, built at start; the field names hide the class names inside this class.
    std::unique_ptr<WashDishesGetPlateState> GetPlateState;
    std::unique_ptr<WashDishesGoWashState> GoWashState;
    std::unique_ptr<WashDishesSearchingState> SearchingState;
    std::unique_ptr<WashDishesWashingState> WashingState;

    NPCWashDishes();
    ~NPCWashDishes() override;

    /// Idle, waiting for a table, and none handed to it yet.
    bool isSearching() const;
    /// Sends it to a table (it must be searching).
    void sendTo(const engine::ObjectRef& table);

    bool isSentTo(const engine::SceneObject& table) const override;
    void holdDirtyPlate() override;
    bool isWashing() const override;
    void plateWashed() override;

    void onStart() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    /// Builds the four states and enters SearchingState.
    void OnInitializeFSM();
    void showDirtyPlate(bool shown);
};
