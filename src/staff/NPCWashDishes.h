#pragma once
// A hired dishwasher: a navigation agent on a four-state machine (see WashDishesStates.h) that
// takes dirty plates from the tables and washes them at the sink.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "core/FSMController.h"
#include "core/StaffJobs.h"
#include "platform/Animation.h"
#include "platform/Fields.h"
#include "platform/Navigation.h"
#include "staff/WashDishesStates.h"

class NPCWashDishes : public DishwasherAgent {
public:
    engine::Ref<engine::Animator> _animator;  // "Walk"; found when created
    engine::Ref<engine::NavAgent> _agent;     // found when created
    engine::ObjectRef _basinPos;              // the sink's washing point

    // The state objects, built at start; the field names hide the class names inside this class.
    std::unique_ptr<WashDishesGetPlateState> GetPlateState;
    std::unique_ptr<WashDishesGoWashState> GoWashState;
    std::unique_ptr<WashDishesSearchingState> SearchingState;
    std::unique_ptr<WashDishesWashingState> WashingState;

    NPCWashDishes();
    ~NPCWashDishes() override;

    ::FSMController& FSMController() { return _fsmController; }
    const ::FSMController& FSMController() const { return _fsmController; }
    /// Straight-line distance, height included, from the dishwasher to a point.
    float GetDistanceBetweenPos(glm::vec3 point) const;
    /// True once the states exist and the machine has entered its first one.
    bool isRunning() const { return _fsmController._currentState != nullptr; }
    /// Idle, waiting for a table, and none handed to it yet.
    bool isSearching() const;
    /// Sends it to a table (it must be searching).
    void sendTo(const engine::ObjectRef& table);

    bool isSentTo(const engine::SceneObject& table) const override;
    void holdDirtyPlate() override;
    bool isWashing() const override;
    void plateWashed() override;

    void onCreated() override;
    void onStart() override;
    void onStep() override;
    std::string stateName() const override { return _fsmController.currentStateName(); }
    void fields(engine::FieldVisitor& f) override;

private:
    /// Builds the four states and enters SearchingState.
    void OnInitializeFSM();
    void showDirtyPlate(bool shown);

    ::FSMController _fsmController;
};
