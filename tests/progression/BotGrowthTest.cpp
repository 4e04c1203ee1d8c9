// The bot in the game's own restaurant: it takes the earnings-while-away panel (doubled when the
// advertisement is watched, plain when it fails), hires the cashier, buys what it affords (places
// before upgrades, with a plate nobody wants still in hand) and writes its timeline.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bot/AutoPlayer.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "player/SurgirPratosScript.h"
#include "support/GameScene.h"

namespace {

using testing_support::TestWorld;

/// The restaurant an hour after it closed, the tutorial done, a waiter, a dishwasher and the
/// cashier at work: the panel offers 900.
void openAfterAnHour(TestWorld& t) {
    for (int step = 0; step <= 5; ++step) t.prefs.setInt("arrow" + std::to_string(step), 1);
    for (auto key : {keys::Waiter1, keys::Dishes1, keys::Cashier1}) t.prefs.setInt(key, 1);
    t.prefs.setInt(keys::Dinheiro, 100);
    t.prefs.setString(keys::AwayClosedAt, "2026-06-01 11:00:00");
    t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
    t.localization.load(t.files, "en");
    testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})");
}

// The first room bought but the rider's stand (at `riderPrice`), its staff hired, 400 in the
// wallet: the restaurant loaded.
void openWithTheRiderLeft(TestWorld& t, int riderPrice) {
    for (int step = 0; step <= 5; ++step) t.prefs.setInt("arrow" + std::to_string(step), 1);
    for (auto key :
         {keys::PlaceFirstTable, keys::PlaceBarbecue, keys::PlaceItalian, keys::PlaceSushi,
          keys::PlaceDessert, keys::PlaceCoffee, keys::PlaceSecondSink})
        t.prefs.setInt(key, 0);
    for (auto key : {"mesa1", "mesa2", "mesa3", "mesa4"}) t.prefs.setInt(key, 0);
    t.prefs.setInt(keys::PlaceRider, riderPrice);
    for (auto key : {keys::Waiter1, keys::Waiter2, keys::Dishes1, keys::Dishes2, keys::Cashier1,
                     keys::Courier1})
        t.prefs.setInt(key, 1);
    t.prefs.setInt(keys::Dinheiro, 400);
    t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
    t.localization.load(t.files, "en");
    testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})");
}

void play(AutoPlayer& bot, TestWorld& t, int frames, auto done) {
    for (int frame = 0; frame < frames && !done(); ++frame) {
        bot.beforeFrame(t.world());
        t.frames(1);
        bot.afterFrame(t.world());
    }
}

int balance(TestWorld& t) { return DinheirosScript::balance(t.prefs); }

}  // namespace

TEST(BotGrowth, TakesTheEarningsDoubledOrPlainWhenTheAdvertisementFails) {
    for (auto outcome : {engine::AdOutcome::Finish, engine::AdOutcome::Fail}) {
        TestWorld t;
        t.ads.setOutcome(outcome);
        openAfterAnHour(t);
        AutoPlayer bot;
        play(bot, t, 60 * 40, [&] { return balance(t) >= 1000; });
        const bool watched = outcome == engine::AdOutcome::Finish;
        EXPECT_EQ(balance(t), watched ? 100 + 1800 : 100 + 900) << (watched ? "watched" : "failed");
    }
}

TEST(BotGrowth, HiresTheCashierAndWritesItToTheTimeline) {
    const auto file = std::filesystem::temp_directory_path() / "bot-growth-timeline.tsv";
    TestWorld t;
    for (int step = 0; step <= 5; ++step) t.prefs.setInt("arrow" + std::to_string(step), 1);
    for (auto key : {keys::Waiter1, keys::Waiter2, keys::Dishes1, keys::Dishes2})
        t.prefs.setInt(key, 1);
    t.prefs.setInt(keys::Dinheiro, 1600);
    t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
    t.localization.load(t.files, "en");
    testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})");
    {
        AutoPlayer bot(file.string());
        play(bot, t, 60 * 60, [&] { return t.prefs.getInt(keys::Cashier1) == 1; });
        EXPECT_EQ(bot.staffHired(), std::vector<std::string>{"Cashier1"});
    }
    std::ifstream in(file);
    std::stringstream lines;
    lines << in.rdbuf();
    std::filesystem::remove(file);
    const std::string text = lines.str();
    EXPECT_NE(text.find("\thire\tCashier1\t900\n"), std::string::npos) << text;
    EXPECT_EQ(t.world().find("Cashier1")->activeInHierarchy(), true);
}

TEST(BotGrowth, ATimelineThatCannotBeWrittenIsRefused) {
    EXPECT_THROW(AutoPlayer("/nonexistent-folder/timeline.tsv"), std::runtime_error);
}

// The bot buys what the wallet affords, in the mission card's order: a place before an upgrade,
// then the cheapest upgrade, a menu level or a second seat, written to the timeline as an upgrade.
TEST(BotGrowth, BuysWhatTheWalletAffordsPlacesBeforeUpgrades) {
    struct Case {
        const char* what;
        int riderPrice;                          // the rider's stand, the one place left for sale
        std::vector<std::string_view> upgraded;  // upgrades bought already
        std::string bought;                      // the first purchase
        std::string line;                        // its timeline line
    };
    for (const Case& c :
         {Case{"the stand affordable", 300, {}, "motoboy", "\tplace\tmotoboy\t300\n"},
          Case{"the stand out of reach",
               5000,
               {"mesa_seat2"},
               "hamburguer_menu2",
               "\tupgrade\thamburguer_menu2\t100\n"},
          Case{"the burger's levels bought",
               5000,
               {keys::MenuBurger2, keys::MenuBurger3},
               "mesa_seat2",
               "\tupgrade\tmesa_seat2\t100\n"}}) {
        SCOPED_TRACE(c.what);
        const auto file = std::filesystem::temp_directory_path() / "bot-growth-upgrades.tsv";
        TestWorld t;
        for (std::string_view key : c.upgraded) t.prefs.setInt(key, 0);
        openWithTheRiderLeft(t, c.riderPrice);
        {
            AutoPlayer bot(file.string());
            play(bot, t, 60 * 60, [&] { return !bot.placesBought().empty(); });
            EXPECT_EQ(bot.placesBought(), std::vector<std::string>{c.bought});
        }
        std::ifstream in(file);
        std::stringstream lines;
        lines << in.rdbuf();
        std::filesystem::remove(file);
        EXPECT_NE(lines.str().find(c.line), std::string::npos) << lines.str();
    }
}

// A plate nobody can order (the ramen, its station still for sale), as one taken at a counter
// passed on the way to a sign: the bot buys the place it affords first, plate in hand, rather than
// walking to the bin and back.
TEST(BotGrowth, APlateNobodyWantsWaitsUntilTheAffordablePlaceIsBought) {
    TestWorld t;
    openWithTheRiderLeft(t, 300);
    t.frames(1);
    auto* hands = t.world().find("Player")->get<SurgirPratosScript>();
    hands->_numberPlateOn = 7;
    AutoPlayer bot;
    play(bot, t, 60 * 60, [&] { return !bot.placesBought().empty(); });
    EXPECT_EQ(bot.placesBought(), std::vector<std::string>{"motoboy"});
    EXPECT_EQ(hands->_numberPlateOn, 7) << "bought with the plate still in hand";
}
