#pragma once
// On the walking customer figure: tells its slot when the figure has reached the seat.

#include "platform/Component.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"

class ClientScript;

class GetCloseTableClient : public engine::Component {
  public:
    static constexpr float kArrivalDistance = 0.15f;  // remaining path at which the customer sits

    engine::Ref<engine::NavAgent> navNPC;    // the figure's own agent, fetched at start
    engine::Ref<ClientScript> clientScript;  // the slot that spawned the figure
    bool goToTable = true;                   // on the way to the seat

    /// Destroys the walking figure.
    void destroyThis();

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
