// The earnings while away: the staffed rate measured from the room, and the stored closing time
// that is written on leaving, removed when counted, and left alone by a return from the background.

#include "ProgressionFixture.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "progression/AwayEarnings.h"

using namespace progression_fixture;
using testing_support::TestWorld;

namespace {

const char* const kWaiters[] = {"Waiter1", "Waiter2", "Waiter3"};
const char* const kDishwashers[] = {"Dishes1", "Dishes2", "Dishes3"};

/// `tables` open tables (bare service points), the staff to hire (hidden, as before their hire:
/// stored hires count whether shown or not) and the earnings with their panel.
json awayObjects(int tables) {
    json objects = broker();
    auto agent = [&](const char* name, const char* type) {
        objects.push_back({{"name", name}, {"active", false}, {"components", {{{"type", type}}}}});
    };
    for (const char* name : kWaiters) agent(name, "WaiterScript");
    for (const char* name : kDishwashers) agent(name, "NPCWashDishes");
    agent("Cashier1", "CashierScript");
    for (int n = 0; n < tables; ++n)
        objects.push_back(
            {{"name", "Table" + std::to_string(n)}, {"components", {{{"type", "ClientGeneral"}}}}});
    objects.push_back({{"name", "AwayEarnings"},
                       {"components",
                        {{{"type", "AwayEarnings"},
                          {"_panel", "Panel"},
                          {"_amountText", "Panel"},
                          {"_doubleButton", "Panel"},
                          {"_playerMovement", "Player"},
                          {"adsMan", "AdsManager"}}}}});
    objects.push_back({{"name", "Panel"},
                       {"active", false},
                       {"components", {{{"type", "Label"}}, {{"type", "Button"}}}}});
    return objects;
}

AwayEarnings& earnings(TestWorld& t) {
    return *t.world().find("AwayEarnings")->get<AwayEarnings>();
}

// Every food station but those listed stays for sale.
void openFoods(TestWorld& t, std::initializer_list<std::string_view> open) {
    for (std::string_view key : {keys::PlaceBarbecue, keys::PlaceItalian, keys::PlaceSushi,
                                 keys::PlaceDessert, keys::PlaceCoffee})
        t.prefs.setInt(key, std::find(open.begin(), open.end(), key) == open.end() ? 500 : 0);
}

struct RateCase {
    const char* what;
    int tables, waiters, dishwashers;
    bool cashier;
    std::initializer_list<std::string_view> foods;
    float coinsPerMinute;
};

}  // namespace

TEST(AwayEarnings, RateIsTheLeastOfTablesWaitersAndDishwashersTimesTheBill) {
    using namespace keys;
    // Visits a minute: tables x 1.5, waiters x 3, dishwashers x 4; the bill in pieces of 5 coins.
    const RateCase cases[] = {
        {"one table, burgers", 1, 1, 1, true, {}, 1.5f * 2 * 5},
        {"no cashier: the cash fades", 6, 2, 2, false, {PlaceBarbecue}, 0},
        {"no waiter serves", 6, 0, 2, true, {}, 0},
        {"one waiter for six tables", 6, 1, 2, true, {}, 3 * 2 * 5},
        {"one dishwasher for six tables", 6, 2, 1, true, {}, 4 * 2 * 5},
        {"main courses averaged",
         2,
         2,
         2,
         true,
         {PlaceBarbecue, PlaceItalian, PlaceSushi},
         3 * 3.5f * 5},
        {"half a second course",
         2,
         2,
         2,
         true,
         {PlaceDessert, PlaceCoffee},
         3 * (2 + 0.5f * 4.5f) * 5},
        {"a full room",
         6,
         2,
         2,
         true,
         {PlaceBarbecue, PlaceItalian, PlaceSushi, PlaceDessert, PlaceCoffee},
         6 * (3.5f + 0.5f * 4.5f) * 5},
        {"ten tables, the second room's staff too", 10, 3, 3, true, {}, 9 * 2 * 5},
        {"ten tables, two waiters", 10, 2, 3, true, {}, 6 * 2 * 5},
        {"ten tables, two dishwashers", 10, 3, 2, true, {}, 8 * 2 * 5},
    };
    for (const RateCase& c : cases) {
        TestWorld t;
        openFoods(t, c.foods);
        for (int n = 0; n < c.waiters; ++n) t.prefs.setInt(kWaiters[n], 1);
        for (int n = 0; n < c.dishwashers; ++n) t.prefs.setInt(kDishwashers[n], 1);
        if (c.cashier) t.prefs.setInt(Cashier1, 1);
        load(t, awayObjects(c.tables));
        t.frames(1);
        EXPECT_NEAR(earnings(t).coinsPerMinute, c.coinsPerMinute, 1e-3) << c.what;
    }
}

// Each table is measured at its own menu's bill: beside a first-room table of burgers, a
// second-room table with ramen (14 pieces) and half a milkshake (12) open.
TEST(AwayEarnings, ASecondRoomTableCountsAtItsOwnMenusBill) {
    using namespace keys;
    TestWorld t;
    openFoods(t, {});
    t.prefs.setInt(PlaceRamen, 0);
    t.prefs.setInt(PlaceMilkshake, 0);
    for (auto key : {Waiter1, Waiter2, Dishes1, Dishes2, Cashier1}) t.prefs.setInt(key, 1);
    json objects = awayObjects(2);
    for (json& object : objects)
        if (object["name"] == "Table1") object["components"][0]["_menu"] = {6, 7};
    load(t, objects);
    t.frames(1);
    EXPECT_NEAR(earnings(t).coinsPerMinute, 2 * 1.5f * (2 + (14 + 0.5f * 12)) / 2 * 5, 1e-3);
}

TEST(AwayEarnings, ClosingTimeIsStoredOnLeavingAndCountedOnce) {
    TestWorld t;
    t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
    t.prefs.setString(keys::AwayClosedAt, "2026-06-01 11:30:00");
    load(t, awayObjects(1));
    t.frames(1);
    EXPECT_FLOAT_EQ(earnings(t).secondsAway, 1800);
    EXPECT_FALSE(
        t.prefs.hasKey(keys::AwayClosedAt));  // a crash before the next close pays nothing twice

    t.world().notifyBackground(true);
    EXPECT_EQ(t.prefs.getString(keys::AwayClosedAt), "2026-06-01 12:00:00");
    t.world().notifyBackground(false);  // back in the game: that was no time away
    EXPECT_FALSE(t.prefs.hasKey(keys::AwayClosedAt));
}

TEST(AwayEarnings, ClosingWithThePanelUpBanksThePlainAmount) {
    TestWorld t;
    t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
    t.prefs.setString(keys::AwayClosedAt, "2026-06-01 11:00:00");
    t.prefs.setInt(keys::Dinheiro, 100);
    for (auto key : {keys::Waiter1, keys::Dishes1, keys::Cashier1}) t.prefs.setInt(key, 1);
    openFoods(t, {});
    load(t, awayObjects(1));
    t.frames(1);
    ASSERT_EQ(earnings(t).amount, 900);
    EXPECT_TRUE(t.world().findIncludingHidden("Panel")->activeSelf());
    earnings(t).doubleIt();  // the advertisement is still out when the game closes
    t.world().notifyClosing();
    EXPECT_EQ(DinheirosScript::balance(t.prefs), 1000);
    EXPECT_EQ(t.world().find("AdsManager")->get<AdsManager>()->amountToEarnReward, 0);
    EXPECT_TRUE(t.prefs.hasKey(keys::AwayClosedAt));
}
