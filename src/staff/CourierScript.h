#pragma once
// The delivery hire: a navigation agent that fills the rider's orders, one plate a walk, from the
// food counters to his window (see CourierStates.h). It carries the plate in its own
// SurgirPratosScript, as the player and the waiters do.

#include <memory>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "staff/CourierStates.h"
#include "staff/HiredAgent.h"

class GrabFoodItem;
class MotoboyScript;
class SurgirPratosScript;

class CourierScript : public staff::HiredAgent<engine::Component> {
  public:
    std::unique_ptr<CourierWaitState> WaitState;
    std::unique_ptr<CourierFetchState> FetchState;
    std::unique_ptr<CourierDeliverState> DeliverState;
    engine::Ref<MotoboyScript> _rider;  // the rider whose orders it fills
    int _delivered = 0;                 // plates handed over since the scene started

    CourierScript();
    ~CourierScript() override;

    /// The open counter that hands out the plate code, or null.
    GrabFoodItem* counterFor(int plateCode) const;
    SurgirPratosScript* hands() const;

    void onStart() override;
    void fields(engine::FieldVisitor& f) override;
};
