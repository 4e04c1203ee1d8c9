#include "staff/CashierScript.h"

#include <limits>

#include "dining/GrabMoneyScript.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

CashierScript::CashierScript() = default;
CashierScript::~CashierScript() = default;

void CashierScript::onStart() {
    checkSetUp("CashierScript");
    WaitState = std::make_unique<CashierWaitState>(&_fsmController, this, _agent, _animator);
    CollectState = std::make_unique<CashierCollectState>(&_fsmController, this, _agent, _animator);
    _fsmController.InitializeFSM(WaitState.get());
}

GrabMoneyScript* CashierScript::nearestCash() const {
    GrabMoneyScript* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GrabMoneyScript* cash : world().findComponents<GrabMoneyScript>()) {
        const float d = floorDistance(cash->sceneObject().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = cash;
        }
    }
    return best;
}

void CashierScript::bank(GrabMoneyScript& cash) {
    const int amount = cash._amountMoney;
    if (cash.bank()) _banked += amount;
}

void CashierScript::fields(engine::FieldVisitor& f) {
    f("_basinPos", _basinPos);
    f("_banked", _banked);
    if (f.loading() || !isRunning()) return;
    f("CollectState", *CollectState);
}
