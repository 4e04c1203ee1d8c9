// The wallet's refusals, its event, and the balance at the limits of a 32-bit int.

#include <gtest/gtest.h>

#include <climits>

#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "support/TestWorld.h"

namespace {

// Records every balance the wallet announces. OnChangeMoney is static and outlives the fixture, so
// the destructor has to remove the handler: it captures this and would otherwise be called on a
// destroyed object by a later test.
struct Wallet : ::testing::Test {
    Wallet() {
        subscription =
            DinheirosScript::OnChangeMoney.add([this](int balance) { events.push_back(balance); });
    }
    ~Wallet() override { DinheirosScript::OnChangeMoney.remove(subscription); }
    // Writes to the store directly and so raises no event, which keeps events down to what the
    // wallet itself announced.
    void setBalance(int balance) { prefs.setInt(keys::Dinheiro, balance); }
    int balance() const { return prefs.getInt(keys::Dinheiro); }

    testing_support::MemoryPreferences prefs;
    std::vector<int> events;
    int subscription;
};

// A starting balance, the amount to take, whether that is accepted, and what is left. A removal is
// accepted only if more than zero remains: from 50, taking 49 leaves 1 and passes, while taking 50
// is refused.
struct Removal {
    int balance;
    int amount;
    bool accepted;
    int left;
};

class Removals : public Wallet, public ::testing::WithParamInterface<Removal> {};

TEST_P(Removals, KeepTheBalanceAboveZero) {
    const Removal r = GetParam();
    setBalance(r.balance);
    EXPECT_EQ(DinheirosScript::removeMoneyPlayerprefs(prefs, r.amount), r.accepted);
    EXPECT_EQ(balance(), r.left);
    EXPECT_EQ(events, r.accepted ? std::vector<int>{r.left} : std::vector<int>{})
        << "one event on success, none on refusal";
}

// Removing 0 succeeds and still raises an event. A negative amount adds money, and at INT_MAX the
// result stays there instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Wallet, Removals,
                         ::testing::Values(Removal{50, 50, false, 50}, Removal{50, 49, true, 1},
                                           Removal{50, 51, false, 50}, Removal{0, 1, false, 0},
                                           Removal{100, 0, true, 100},
                                           Removal{INT_MAX, -10, true, INT_MAX}),
                         [](const ::testing::TestParamInfo<Removal>& param) {
                             const Removal& r = param.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a minus sign is spelled out: removing -10 from 100 would
                             // read Balance100RemoveMinus10.
                             return "Balance" + std::to_string(r.balance) + "Remove" +
                                    (r.amount < 0 ? "Minus" + std::to_string(-r.amount)
                                                  : std::to_string(r.amount));
                         });

TEST_F(Wallet, TheLastCoinMayBringTheBalanceToExactlyZero) {
    setBalance(1);
    // Taking a single coin follows a looser rule than removeMoneyPlayerprefs, which would refuse
    // to go from 1 to 0. At 0 it refuses too, without an event, so the list holds just the one 0.
    EXPECT_TRUE(DinheirosScript::removeOneMoneyPlayerPrefs(prefs));
    EXPECT_EQ(balance(), 0);
    EXPECT_FALSE(DinheirosScript::removeOneMoneyPlayerPrefs(prefs));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(events, std::vector<int>{0});
}

TEST_F(Wallet, AddsAnyAmountAndAnnouncesTheStoredBalance) {
    int seenInStore = -1;
    int reader = DinheirosScript::OnChangeMoney.add([&](int) { seenInStore = balance(); });
    setBalance(100);
    DinheirosScript::addMoneyPlayerprefs(prefs, 25);
    DinheirosScript::addMoneyPlayerprefs(prefs, -5);
    // The handler refers to a local variable, so it has to be removed before the test returns.
    DinheirosScript::OnChangeMoney.remove(reader);
    EXPECT_EQ(balance(), 120);
    EXPECT_EQ(events, (std::vector<int>{125, 120}));
    EXPECT_EQ(seenInStore, 120) << "a handler already sees the new balance in the store";
}

TEST_F(Wallet, SaturatesInsteadOfWrappingAround) {
    setBalance(INT_MAX - 5);
    // The plain sum would pass INT_MAX by 95, and signed overflow is undefined in C++, so the
    // limit has to be applied before the value is stored as an int.
    DinheirosScript::addMoneyPlayerprefs(prefs, 100);
    EXPECT_EQ(balance(), INT_MAX);
    setBalance(INT_MIN + 5);
    DinheirosScript::addMoneyPlayerprefs(prefs, -100);
    EXPECT_EQ(balance(), INT_MIN);
}

TEST_F(Wallet, SeesZeroBeforeTheBalanceExistsAndNeverCreatesItOnRefusal) {
    EXPECT_EQ(DinheirosScript::balance(prefs), 0);
    EXPECT_FALSE(DinheirosScript::removeMoneyPlayerprefs(prefs, 1));
    EXPECT_FALSE(DinheirosScript::removeOneMoneyPlayerPrefs(prefs));
    // A missing key reads as 0, which is too little for either removal. The refusal must leave it
    // missing, so that a balance never set stays distinct from a stored 0.
    EXPECT_FALSE(prefs.hasKey(keys::Dinheiro));
}

TEST(StoredKeys, BuildRunTimeKeysAsPrefixAndNumberWithoutSeparator) {
    // These strings are the keys of saved data, so a separator or another spelling would lose what
    // players have stored. The suffix can be a number or a name.
    EXPECT_EQ(keys::withSuffix(keys::HasSkinPrefix, 7), "HasSkin7");
    EXPECT_EQ(keys::withSuffix(keys::TurnOffMiniGamePrefix, keys::VendingMachineName),
              "TurnOffMiniGameMaquinaVendas");
}

}  // namespace
