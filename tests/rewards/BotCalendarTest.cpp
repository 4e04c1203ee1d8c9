// The bot in the game's own restaurant: it collects the calendar's day, buys an offer it can
// afford (and plays on after the reload) and closes one it cannot.

#include <gtest/gtest.h>

#include "CalendarFixture.h"
#include "app/bot/AutoPlayer.h"
#include "rewards/BuyPacksScript.h"
#include "support/GameScene.h"

namespace {

using testing_support::TestWorld;

/// The restaurant on the second day of the calendar, the tutorial done and the waiter hired, so
/// only the skin can be offered; offers are drawn every half second.
void openSecondDay(TestWorld& t, int balance) {
    for (int step = 0; step <= 5; ++step) t.prefs.setInt("arrow" + std::to_string(step), 1);
    t.prefs.setInt("Waiter1", 1);
    t.prefs.setInt("Dinheiro", balance);
    calendar_fixture::storeCalendar(t, 1, 2026, 5, 31);
    t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
    t.localization.load(t.files, "en");
    testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})");
    auto& offers = *t.world().find("Offers")->get<BuyPacksScript>();
    offers._secsToPass = offers._secsPassing = 0.5f;
}

bool shown(TestWorld& t, const char* path) {
    engine::SceneObject* object = t.world().findIncludingHidden(path);
    return object && object->activeInHierarchy();
}

TEST(BotCalendar, CollectsTheDayAndBuysTheOfferItCanAfford) {
    TestWorld t;
    openSecondDay(t, 5000);
    ASSERT_TRUE(shown(t, "Calendar/Panel"));
    AutoPlayer bot;
    for (int frame = 0; frame < 60 * 30 && bot.calendarAndOffers().offersBought().empty();
         ++frame) {
        bot.beforeFrame(t.world());
        t.frames(1);
        bot.afterFrame(t.world());
    }
    EXPECT_EQ(bot.calendarAndOffers().daysCollected(), 1);
    EXPECT_EQ(bot.calendarAndOffers().offersBought(), std::vector<std::string>{"HasSkin7"});
    EXPECT_EQ(t.prefs.getInt("SkinSelected"), 7);
    EXPECT_EQ(t.prefs.getInt("Dinheiro"), 5000 + 50 - 2500);
    // Through the loading screen and back: the bot plays on in the reloaded restaurant.
    for (int frame = 0; frame < 60 * 10 && !t.world().find("Player"); ++frame) {
        bot.beforeFrame(t.world());
        t.frames(1);
        bot.afterFrame(t.world());
    }
    ASSERT_NE(t.world().find("Player"), nullptr);
    EXPECT_NE(t.world().find("Player/SkinModel7"), nullptr);
    EXPECT_FALSE(shown(t, "Calendar/Panel")) << "the day is collected once";
    std::ostringstream summary;
    bot.summary(summary);
    EXPECT_NE(summary.str().find(", collected 1 calendar days, bought 1 offers (HasSkin7)"),
              std::string::npos)
        << summary.str();
}

TEST(BotCalendar, ClosesAnOfferItCannotAfford) {
    TestWorld t;
    openSecondDay(t, 100);
    AutoPlayer bot;
    bool offered = false;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        offered = offered || shown(t, "HUD/OfferSkin");
        bot.beforeFrame(t.world());
        t.frames(1);
        bot.afterFrame(t.world());
    }
    EXPECT_TRUE(offered);
    EXPECT_FALSE(shown(t, "HUD/OfferSkin"));
    EXPECT_TRUE(bot.calendarAndOffers().offersBought().empty());
    EXPECT_FALSE(t.prefs.hasKey("HasSkin7"));
}

}  // namespace
