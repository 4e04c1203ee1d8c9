/*
 * Keeps the stored money balance within int range and announces its changes. Adding and removing
 * both end in store, which saves before it raises the event, so a listener that reads the balance
 * finds the new amount.
 */
#include "core/DinheirosScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/StoredKeys.h"

engine::Event<int> DinheirosScript::OnChangeMoney;

namespace {

// Sums are computed wide and saturated, so a huge balance never wraps around to a negative one.
int saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void store(engine::Preferences& prefs, int balance) {
    prefs.setInt(keys::Dinheiro, balance);
    DinheirosScript::OnChangeMoney.invoke(balance);
}

}  // namespace

int DinheirosScript::balance(const engine::Preferences& prefs) {
    return prefs.getInt(keys::Dinheiro);
}

void DinheirosScript::addMoneyPlayerprefs(engine::Preferences& prefs, int moneyToAdd) {
    store(prefs, saturate(std::int64_t{balance(prefs)} + moneyToAdd));
}

bool DinheirosScript::removeMoneyPlayerprefs(engine::Preferences& prefs, int moneyToRemove) {
    std::int64_t left = std::int64_t{balance(prefs)} - moneyToRemove;
    // At least 1 must remain: with 100 stored, taking 99 succeeds and taking 100 is refused.
    if (left <= 0) return false;
    // Only a negative amount can push the result past the int maximum here.
    store(prefs, saturate(left));
    return true;
}

bool DinheirosScript::removeOneMoneyPlayerPrefs(engine::Preferences& prefs) {
    int current = balance(prefs);
    if (current <= 0) return false;
    store(prefs, current - 1);
    return true;
}
