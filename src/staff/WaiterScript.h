#pragma once
// A hired waiter: a navigation agent on a four-state machine (see WaiterStates.h) that carries
// plates from the counters to the tables in its own SurgirPratosScript, as the player does.

#include <memory>
#include <optional>
#include <string>

#include "core/StaffJobs.h"
#include "platform/Fields.h"
#include "staff/HiredAgent.h"
#include "staff/WaiterStates.h"

class WaiterScript : public staff::HiredAgent<WaiterAgent> {
  public:
    // The state objects, built at start; the field names hide the class names inside this class.
    std::unique_ptr<WaiterGetPlateState> GetPlateState;
    std::unique_ptr<WaiterTakeToTableState> TakeToTableState;
    std::unique_ptr<WaiterGoBackState> GoBackState;
    std::unique_ptr<WaiterWaitState> WaitState;

    WaiterScript();
    ~WaiterScript() override;

    /// Free for a job: at home or on its way home.
    bool isFree() const;
    /// Hands it a job (it must be free): fetch the food at the counter and carry it to the table.
    /// It sets off in its next step. Without a food kind it keeps the last one.
    void sendTo(const engine::ObjectRef& counter, std::optional<int> foodKind,
                engine::SceneObject* table);

    int plateSentFor() const override;
    bool isSentTo(const engine::SceneObject& table) const override;
    void takeToTable() override;
    void goBack() override;

    void onStart() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    /// Builds the four states and enters WaitState.
    void OnInitializeFSM();
};
