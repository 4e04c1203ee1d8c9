#pragma once
// The wallet: the only code that changes the money balance, stored under "Dinheiro".
// The balance is never cached: each operation reads the store, computes and writes back,
// then announces the new balance through OnChangeMoney.

#include "platform/Event.h"
#include "platform/Preferences.h"

class DinheirosScript {
  public:
    DinheirosScript() = delete;

    /// Raised after every successful change with the new balance.
    static engine::Event<int> OnChangeMoney;

    /// Adds the amount, whatever its sign; the balance saturates at the limits of a 32-bit int.
    static void addMoneyPlayerprefs(engine::Preferences& prefs, int moneyToAdd);
    /// Takes the amount when the balance stays above 0; false (and no change) otherwise.
    static bool removeMoneyPlayerprefs(engine::Preferences& prefs, int moneyToRemove);
    /// Takes one coin, possibly reaching exactly 0; false when the balance is 0 or less.
    static bool removeOneMoneyPlayerPrefs(engine::Preferences& prefs);
    /// The stored balance (0 while the key is missing).
    static int balance(const engine::Preferences& prefs);
};
