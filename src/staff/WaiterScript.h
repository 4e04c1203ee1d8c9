#pragma once
// A hired waiter: a navigation agent on a four-state machine (see WaiterStates.h) that carries
// plates from the counters to the tables in its own SurgirPratosScript, as the player does.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "core/FSMController.h"
#include "core/StaffJobs.h"
#include "platform/Animation.h"
#include "platform/Fields.h"
#include "platform/Navigation.h"
#include "staff/WaiterStates.h"

class WaiterScript : public WaiterAgent {
public:
    engine::Ref<engine::Animator> _animator;  // "Walk"; found when created
    engine::Ref<engine::NavAgent> _agent;     // found when created
    engine::ObjectRef _basinPos;              // home point, where it waits between jobs

    // The state objects, built at start; the field names hide the class names inside this class.
    std::unique_ptr<WaiterGetPlateState> GetPlateState;
    std::unique_ptr<WaiterTakeToTableState> TakeToTableState;
    std::unique_ptr<WaiterGoBackState> GoBackState;
    std::unique_ptr<WaiterWaitState> WaitState;

    WaiterScript();
    ~WaiterScript() override;

    ::FSMController& FSMController() { return _fsmController; }
    const ::FSMController& FSMController() const { return _fsmController; }
    /// Straight-line distance, height included, from the waiter to a point.
    float GetDistanceBetweenPos(glm::vec3 point) const;
    /// True once the states exist and the machine has entered its first one.
    bool isRunning() const { return _fsmController._currentState != nullptr; }
    /// Free for a job: at home or on its way home.
    bool isFree() const;

    int plateSentFor() const override;
    bool isSentTo(const engine::SceneObject& table) const override;
    void takeToTable() override;
    void goBack() override;

    void onCreated() override;
    void onStart() override;
    void onStep() override;
    std::string stateName() const override { return _fsmController.currentStateName(); }
    void fields(engine::FieldVisitor& f) override;

private:
    /// Builds the four states and enters WaitState.
    void OnInitializeFSM();

    ::FSMController _fsmController;
};
