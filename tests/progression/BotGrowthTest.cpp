// The bot in the game's own restaurant: it takes the earnings-while-away panel (doubled when the
// advertisement is watched, plain when it fails), hires the cashier, buys menu levels last and
// writes its timeline.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bot/AutoPlayer.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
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
    EXPECT_NE(text.find("\thire\tCashier1\t1500\n"), std::string::npos) << text;
    EXPECT_EQ(t.world().find("Cashier1")->activeInHierarchy(), true);
}

TEST(BotGrowth, ATimelineThatCannotBeWrittenIsRefused) {
    EXPECT_THROW(AutoPlayer("/nonexistent-folder/timeline.tsv"), std::runtime_error);
}

// Menu levels come last: none while a place is still for sale, then the cheapest affordable one,
// written to the timeline as an upgrade.
TEST(BotGrowth, BuysMenuLevelsOnlyOnceEveryPlaceIsBought) {
    for (bool riderForSale : {true, false}) {
        SCOPED_TRACE(riderForSale ? "the rider's stand for sale" : "every place bought");
        const auto file = std::filesystem::temp_directory_path() / "bot-growth-upgrades.tsv";
        TestWorld t;
        for (int step = 0; step <= 5; ++step) t.prefs.setInt("arrow" + std::to_string(step), 1);
        for (auto key :
             {keys::PlaceFirstTable, keys::PlaceBarbecue, keys::PlaceItalian, keys::PlaceSushi,
              keys::PlaceDessert, keys::PlaceCoffee, keys::PlaceSecondSink})
            t.prefs.setInt(key, 0);
        for (auto key : {"mesa1", "mesa2", "mesa3", "mesa4"}) t.prefs.setInt(key, 0);
        t.prefs.setInt(keys::PlaceRider, riderForSale ? 5000 : 0);
        for (auto key : {keys::Waiter1, keys::Waiter2, keys::Dishes1, keys::Dishes2, keys::Cashier1,
                         keys::Courier1})
            t.prefs.setInt(key, 1);
        t.prefs.setInt(keys::Dinheiro, 400);
        t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
        t.localization.load(t.files, "en");
        testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})");
        {
            AutoPlayer bot(file.string());
            play(bot, t, 60 * 60, [&] { return t.prefs.getInt(keys::MenuBurger2) == 0; });
        }
        std::ifstream in(file);
        std::stringstream lines;
        lines << in.rdbuf();
        std::filesystem::remove(file);
        EXPECT_EQ(t.prefs.getInt(keys::MenuBurger2) == 0, !riderForSale);
        EXPECT_EQ(lines.str().find("\tupgrade\thamburguer_menu2\t100\n") != std::string::npos,
                  !riderForSale)
            << lines.str();
    }
}
