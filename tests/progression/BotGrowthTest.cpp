// The bot in the game's own restaurant: it takes the earnings-while-away panel (doubled when the
// advertisement is watched, plain when it fails), hires the cashier and writes its timeline.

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
    for (auto key : {keys::Waiter1, keys::Waiter2, keys::Dishes1, keys::Dishes2}) t.prefs.setInt(key, 1);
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
