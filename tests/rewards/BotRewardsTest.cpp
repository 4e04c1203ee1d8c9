// The bot in the game's own restaurant: once the tutorial is done it empties a full machine,
// takes the cash machine's daily reward and opens a suitcase, each for a watched advertisement.

#include <gtest/gtest.h>

#include "app/bot/AutoPlayer.h"
#include "core/DinheirosScript.h"
#include "rewards/CaixaEletronicoScript.h"
#include "rewards/MiniGamesScript.h"
#include "rewards/MoneySuitcaseScript.h"
#include "support/GameScene.h"

namespace {

using testing_support::TestWorld;

TEST(BotRewards, TheBotCollectsAFullMachineTheCashMachineAndASuitcase) {
    TestWorld t;
    for (int step = 0; step <= 5; ++step) t.prefs.setInt("arrow" + std::to_string(step), 1);
    t.prefs.setString("TurnOffMiniGameFliperama", "2026-06-01 11:00:00");  // an hour away: full
    t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
    t.localization.load(t.files, "en");
    testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})");
    engine::World& world = t.world();
    auto& arcade = *world.find("Arcade0")->get<MiniGamesScript>();
    auto& atm = *world.find("ATM")->get<CaixaEletronicoScript>();
    ASSERT_EQ(arcade._moneyHoldingNow, arcade._maxMoneyHold);
    ASSERT_TRUE(atm._getRewardBTN->interactable);

    AutoPlayer bot;
    bool suitcaseDropped = false;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        bot.beforeFrame(world);
        t.frames(1);
        bot.afterFrame(world);
        if (!suitcaseDropped && arcade._moneyHoldingNow == 0 && !atm._getRewardBTN->interactable) {
            // Both visited: a suitcase lands beside the player.
            world.spawn(world.findTemplate("Suitcase"),
                        world.find("Player")->position() + glm::vec3(-1.5f, 1, 0));
            suitcaseDropped = true;
        }
        if (suitcaseDropped && world.findComponents<MoneySuitcaseScript>().empty() &&
            bot.rewardsAskedFor() >= 3)
            break;
    }
    EXPECT_TRUE(suitcaseDropped) << "the machine emptied and the cash machine used";
    EXPECT_TRUE(world.findComponents<MoneySuitcaseScript>().empty());
    EXPECT_GE(bot.rewardsAskedFor(), 3);
    EXPECT_TRUE(t.logged("DeuBom"));
    EXPECT_TRUE(world.find("Player")->get<Movement>()->canMove) << "no panel left open";
}

}  // namespace
