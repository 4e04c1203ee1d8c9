/*
 * Builds the cashier's two states, starts in the wait state and gives both the search for cash and
 * the banking of it. Which piece to walk to and when to bank it is decided in the states, which
 * call back here.
 */
#include "staff/CashierScript.h"

#include <limits>
#include <vector>

#include "dining/GrabMoneyScript.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "staff/Rooms.h"

CashierScript::CashierScript() = default;
CashierScript::~CashierScript() = default;

void CashierScript::onStart() {
    checkSetUp("CashierScript");
    // Both states must exist before the machine starts, since each changes to the other through
    // these pointers.
    WaitState = std::make_unique<CashierWaitState>(&_fsmController, this, _agent, _animator);
    CollectState = std::make_unique<CashierCollectState>(&_fsmController, this, _agent, _animator);
    _fsmController.InitializeFSM(WaitState.get());
}

GrabMoneyScript* CashierScript::nearestCash() const {
    const std::vector<GrabMoneyScript*> pieces = world().findComponents<GrabMoneyScript>();
    if (pieces.empty()) return nullptr;
    // The cash of its own room first, nearest first; with none there, the nearest anywhere.
    const staff::Floors floors(world());
    const engine::SceneObject* room = floors.of(*this);
    GrabMoneyScript* best = nullptr;
    bool bestAtHome = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (GrabMoneyScript* cash : pieces) {
        const glm::vec3 at = cash->sceneObject().position();
        const bool atHome = floors.under(at) == room;
        const float d = floorDistance(at);
        // A piece in the home room beats one elsewhere, and distance decides only between equals.
        // A home piece 9 away replaces one elsewhere at 2, and a later one elsewhere at 1 then
        // fails both tests.
        if ((atHome && !bestAtHome) || (atHome == bestAtHome && d < bestDistance)) {
            best = cash;
            bestAtHome = atHome;
            bestDistance = d;
        }
    }
    return best;
}

void CashierScript::bank(GrabMoneyScript& cash) {
    const int amount = cash._amountMoney;
    // Only a pickup that reports success adds to the total.
    if (cash.bank()) _banked += amount;
}

void CashierScript::fields(engine::FieldVisitor& f) {
    f("_basinPos", _basinPos);
    f("_banked", _banked);
    // CollectState is null until onStart has run, so its fields are left out before then.
    if (f.loading() || !isRunning()) return;
    f("CollectState", *CollectState);
}
