/*
 * Chooses which reward to walk to and presses the buttons of the panel that opens there. goal()
 * and usePanel() are tied together by _machineAskedAt: a successful press on Reward stamps the
 * machine, and goal() then passes over it for a while, so the bot does not keep returning to a
 * machine that is still full.
 */
#include "app/bot/RewardsRound.h"

#include <limits>

#include "app/bot/Panels.h"
#include "core/StoredKeys.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "rewards/CaixaEletronicoScript.h"
#include "rewards/MiniGamesScript.h"
#include "rewards/MoneySuitcaseScript.h"

using bot::button;
using bot::press;
using bot::shown;

engine::SceneObject* RewardsRound::suitcase(engine::World& world, glm::vec3 from) const {
    engine::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (MoneySuitcaseScript* s : world.findComponents<MoneySuitcaseScript>()) {
        const glm::vec3 d = s->sceneObject().position() - from;
        // The squared distance on the floor is enough for comparing, and height is ignored: 3
        // along x and 4 along z give 25.
        const float distance = d.x * d.x + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &s->sceneObject();
        }
    }
    return best;
}

engine::SceneObject* RewardsRound::goal(engine::World& world) const {
    if (world.services().prefs.getInt(keys::Arrow5) != 1) return nullptr;
    const double now = world.services().time.time();
    for (MiniGamesScript* machine : world.findComponents<MiniGamesScript>()) {
        auto asked = _machineAskedAt.find(machine->nameOfGame);
        // A machine asked at 300 is passed over until 420, even if it is full and no longer
        // waiting.
        if (machine->waitingForAd ||
            (asked != _machineAskedAt.end() && now - asked->second < kRetrySeconds))
            continue;
        if (machine->_moneyHoldingNow >= machine->_maxMoneyHold) return &machine->sceneObject();
    }
    for (CaixaEletronicoScript* atm : world.findComponents<CaixaEletronicoScript>())
        if (atm->_getRewardBTN && atm->_getRewardBTN->interactable) return &atm->sceneObject();
    return nullptr;
}

bool RewardsRound::usePanel(engine::World& world) {
    if (shown(world, "HUD/MiniGame/Help")) return press(world, "HUD/MiniGame/Help/Close");
    // When Watch is refused, control falls through to the panels below.
    if (shown(world, "HUD/Suitcase") && press(world, "HUD/Suitcase/Watch")) {
        ++_collected;
        return true;
    }
    for (const char* panel : {"HUD/MiniGame", "HUD/ATM"}) {
        if (!shown(world, panel)) continue;
        const std::string path(panel);
        if (press(world, (path + "/Reward").c_str())) {
            // The panel does not say which machine it belongs to, so the machine that is `on` gets
            // the stamp.
            for (MiniGamesScript* machine : world.findComponents<MiniGamesScript>())
                if (machine->on)
                    _machineAskedAt[machine->nameOfGame] = world.services().time.time();
            ++_collected;
            return true;
        }
        return press(world, (path + "/Back").c_str());
    }
    return false;
}
