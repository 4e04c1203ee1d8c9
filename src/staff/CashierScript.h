#pragma once
// A hired cashier: a navigation agent that walks the room and banks the cash pieces lying on the
// floor before they fade, so the staff's service earns while the player is elsewhere. It takes no
// jobs from a queue: the pieces on the floor are its work (see CashierStates.h).

#include <memory>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "staff/CashierStates.h"
#include "staff/HiredAgent.h"

class GrabMoneyScript;

class CashierScript : public staff::HiredAgent<engine::Component> {
  public:
    static constexpr float kReach = 0.7f;  // floor distance at which a piece is banked

    std::unique_ptr<CashierWaitState> WaitState;
    std::unique_ptr<CashierCollectState> CollectState;
    int _banked = 0;  // money banked since the scene started

    CashierScript();
    ~CashierScript() override;

    /// The piece of cash still to bank nearest the cashier, of its own room first (staff/Rooms.h),
    /// or null.
    GrabMoneyScript* nearestCash() const;
    /// Banks a piece through its own pickup (sound, label, wallet).
    void bank(GrabMoneyScript& cash);

    void onStart() override;
    void fields(engine::FieldVisitor& f) override;
};
