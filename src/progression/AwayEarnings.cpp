/*
 * Turns the time since the last closing into coins and offers them in a panel. Start-up reads and
 * deletes the stored closing time, and the first step measures the room's rate, works out the
 * amount and opens the panel while holding the player still. From there collect banks the plain
 * amount, or doubleIt hands twice the amount to the broker and listens for the advertisement's
 * result. The amount doubles as the state: above zero means an offer is open, and close sets it
 * back to zero so that nothing is paid a second time.
 */
#include "progression/AwayEarnings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "progression/RoomIncome.h"
#include "staff/CashierScript.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

namespace {

/// The agents of a kind in the scene, shown or not, whose hire is stored (under the agent's name).
template <class Agent>
int hiredAgents(const engine::World& world, const engine::Preferences& prefs) {
    // The comparison adds 1 for a stored value of exactly 1; an agent with no stored hire or
    // another value adds nothing.
    int hired = 0;
    for (const Agent* agent : world.findComponents<Agent>(true))
        hired += prefs.getInt(agent->sceneObject().name()) == 1;
    return hired;
}

}  // namespace

AwayEarnings::~AwayEarnings() { setListening(false); }

void AwayEarnings::onStart() {
    if (_panel) _panel->setActive(false);
    secondsAway = readTimeAway().value_or(0.0f);
    prefs().deleteKey(
        keys::AwayClosedAt);  // counted once: a crash before the next close pays nothing twice
}

// An empty result covers a first run, an unreadable text and a clock set back; onStart turns each
// of them into 0 seconds.
std::optional<float> AwayEarnings::readTimeAway() {
    if (!prefs().hasKey(keys::AwayClosedAt)) return std::nullopt;
    const std::string stored = prefs().getString(keys::AwayClosedAt);
    const auto closedAt = engine::DateTime::parse(stored);
    if (!closedAt) {
        log().warning("Away earnings: \"" + stored + "\" is not a date; nothing is earned");
        return std::nullopt;
    }
    const long long seconds = time().now().toSeconds() - closedAt->toSeconds();
    if (seconds < 0) {
        log().warning("Away earnings: the clock is behind the last closing (" + stored +
                      "); nothing is earned");
        return std::nullopt;
    }
    return std::min(static_cast<float>(seconds), _maxSecondsAway);
}

float AwayEarnings::measureRate() const {
    const engine::Preferences& store = prefs();
    if (hiredAgents<CashierScript>(world(), store) == 0)
        return 0;  // nobody banks the cash: it fades on the floor
    const int waiters = hiredAgents<WaiterScript>(world(), store);
    const int dishwashers = hiredAgents<NPCWashDishes>(world(), store);
    const float tableVisits = room_income::tableVisitsPerMinute(world(), _secondsPerVisit);
    // The slowest stage sets the pace. With 6 table visits a minute, one waiter at 3 and two
    // dishwashers at 4 each, the result is min(6, 3, 8) = 3 visits. Having no waiter or no
    // dishwasher therefore earns nothing.
    const float visits = std::min(
        {tableVisits, waiters * _visitsPerWaiterMinute, dishwashers * _visitsPerDishwasherMinute});
    return visits * room_income::piecesPerTableVisit(world(), store) *
           static_cast<float>(_pieceValue);
}

void AwayEarnings::onStep() {
    // The room is measured once its start steps have shown the tables and the staff.
    if (_measured) return;
    _measured = true;
    coinsPerMinute = measureRate();
    // The rate is per minute and the time in seconds: 30 coins a minute over 600 seconds gives
    // 300. Fractions of a coin are dropped, so a very short absence can come to 0 and the panel
    // stays hidden.
    amount = static_cast<int>(std::floor(coinsPerMinute * secondsAway / 60.0f));
    if (amount <= 0) {
        amount = 0;
        return;
    }
    log().info("Away earnings: " + std::to_string(amount) + " for " +
               std::to_string(static_cast<int>(secondsAway)) + " s");
    if (_amountText) _amountText->text = std::to_string(amount);
    if (_doubleButton) _doubleButton->interactable = true;
    if (_panel) _panel->setActive(true);
    if (_playerMovement) _playerMovement->canMove = false;
}

void AwayEarnings::collect() {
    // This guard lets the button, onClosing and onDestroyed all call collect: the first call banks
    // the amount and close zeroes it, so the later ones do nothing.
    if (amount <= 0) return;
    if (doubling && adsMan)
        adsMan->amountToEarnReward = 0;  // the advertisement still out pays nothing more
    DinheirosScript::addMoneyPlayerprefs(prefs(), amount);
    close();
}

void AwayEarnings::doubleIt() {
    if (amount <= 0 || doubling) return;
    // Without a broker there is no advertisement to double the amount, so the button banks the
    // plain amount instead.
    if (!adsMan) return collect();
    doubling = true;
    if (_doubleButton) _doubleButton->interactable = false;
    // Listening starts before the request goes out, so a result that arrives quickly still finds
    // this listener. The reward is also set before the request, because the broker pays whatever
    // amountToEarnReward holds.
    setListening(true);
    adsMan->amountToEarnReward = 2 * amount;
    adsMan->seeAdAwayEarnings();
}

void AwayEarnings::onAdFinished(std::string_view, engine::AdResult result) {
    if (!doubling) return;
    // Cleared before the result is examined, so a skipped or failed advertisement leaves the panel
    // ready for another doubleIt.
    doubling = false;
    setListening(false);
    if (result == engine::AdResult::Finished) {
        close();  // the broker pays the doubled amount
        return;
    }
    // Skipped or failed: the broker keeps no reward, and the plain amount is still there to
    // collect.
    if (adsMan) adsMan->amountToEarnReward = 0;
    if (_doubleButton) _doubleButton->interactable = true;
}

void AwayEarnings::close() {
    amount = 0;
    doubling = false;
    setListening(false);
    if (_panel) _panel->setActive(false);
    if (_playerMovement) _playerMovement->canMove = true;
}

void AwayEarnings::store() { prefs().setString(keys::AwayClosedAt, time().now().toString()); }

// The stored time is dropped on return, so a later crash is not counted from the moment the game
// went to the background.
void AwayEarnings::onForeground() { prefs().deleteKey(keys::AwayClosedAt); }

void AwayEarnings::onClosing() {
    collect();  // closing with the panel up loses nothing: the plain amount is banked
    store();
}

void AwayEarnings::setListening(bool listening) {
    // Repeated calls with the same value change nothing, so close, onAdFinished and the destructor
    // can each switch listening off without tracking who did it first.
    if (listening == _listening) return;
    _listening = listening;
    if (listening)
        services().ads.addListener(*this);
    else
        services().ads.removeListener(*this);
}

std::function<void()> AwayEarnings::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this, {{"collect", &AwayEarnings::collect}, {"double", &AwayEarnings::doubleIt}});
}

void AwayEarnings::fields(engine::FieldVisitor& f) {
    f("_secondsPerVisit", _secondsPerVisit);
    f("_visitsPerWaiterMinute", _visitsPerWaiterMinute);
    f("_visitsPerDishwasherMinute", _visitsPerDishwasherMinute);
    f("_pieceValue", _pieceValue);
    f("_maxSecondsAway", _maxSecondsAway);
    f("_panel", _panel);
    f("_amountText", _amountText);
    f("_doubleButton", _doubleButton);
    f("_playerMovement", _playerMovement);
    f("adsMan", adsMan);
    f("secondsAway", secondsAway);
    f("coinsPerMinute", coinsPerMinute);
    f("amount", amount);
    f("doubling", doubling);
}
