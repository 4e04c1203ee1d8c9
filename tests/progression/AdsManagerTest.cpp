// The advertisement broker: its pending money reward, the interstitial interval and its hold-back.

#include "ProgressionFixture.h"
#include "core/DinheirosScript.h"
#include "player/SurgirPratosScript.h"

using namespace progression_fixture;

namespace {

// Plays whole advertisements with a scripted outcome over simulated frames and checks what reaches
// the wallet. The reward tests set a pending amount or pass callbacks, send a request, let frames
// run until isRewarding falls and then compare the stored balance and the log lines. The fixture
// begins with 100 coins and a 120 s interval, so no interstitial comes by itself in the shorter
// tests. The last two tests build their own worlds with a 10 s interval.
struct Broker : ::testing::Test {
    void SetUp() override {
        t.prefs.setInt("Dinheiro", 100);
        t.prefs.setInt("arrow5", 1);  // the tutorial is done: interstitials may come
        load(t, broker(120));
        t.frames(1, 0.02);
        ads = t.world().find("AdsManager")->get<AdsManager>();
    }
    /// Frames until the request has its result (at most 20 s).
    void awaitResult() {
        // Stops quietly after 1000 frames of 0.02 s, so a request that never reports shows up only
        // in the assertions that follow.
        for (int i = 0; i < 1000 && ads->isRewarding; ++i) t.frames(1, 0.02);
    }
    // Adding 0.5 rounds to the nearest frame, so 12 s gives 600 frames even if the division lands
    // just under 600.
    void run(double seconds) { t.frames(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }
    int count(std::string_view line) const {
        return static_cast<int>(std::count(t.lines.begin(), t.lines.end(), line));
    }
    int balance() const { return DinheirosScript::balance(t.prefs); }

    testing_support::TestWorld t;
    AdsManager* ads = nullptr;
};

TEST_F(Broker, AFinishedAdvertisementPaysThePendingRewardOnce) {
    ads->amountToEarnReward = 250;
    ads->seeAdMaleta();
    EXPECT_TRUE(ads->isRewarding);
    awaitResult();
    EXPECT_EQ(balance(), 350);
    EXPECT_EQ(ads->amountToEarnReward, 0);
    EXPECT_FALSE(ads->isRewarding);
    EXPECT_TRUE(t.logged("StartAd"));
    EXPECT_TRUE(t.logged("DeuBom"));
    EXPECT_TRUE(soundPlaying(t.world(), "BuyPackSound"));
    // No longer registered: the next interstitial pays nothing more.
    ads->startAdChangeScreen();
    // 12 s lets the interstitial finish and is far below the 120 s interval, so no second one can
    // start in between.
    run(12);
    EXPECT_EQ(balance(), 350);
    EXPECT_EQ(count("DeuBom"), 1);
}

TEST_F(Broker, ASkippedOrFailedRewardIsKeptUntilALaterAdvertisementIsWatched) {
    for (auto outcome : {engine::AdOutcome::Skip, engine::AdOutcome::Fail}) {
        t.ads.setOutcome(outcome);
        ads->amountToEarnReward = 300;
        ads->seeAdMaleta();
        // A fixed 16 s per outcome keeps both passes and the final 12 s at about 44 s, under the
        // 120 s interval, so the only interstitial is the one requested below.
        run(16);
        EXPECT_EQ(balance(), 100);
        EXPECT_EQ(ads->amountToEarnReward, 300);
        EXPECT_FALSE(ads->isRewarding) << "any result ends the request";
    }
    EXPECT_TRUE(t.logged("Skipouzis"));
    EXPECT_TRUE(t.logged("DeuRui"));
    EXPECT_TRUE(t.world().findIncludingHidden("NoAds")->activeSelf());
    // The interstitial is watched to the end: the broker, still registered, pays.
    t.ads.setOutcome(engine::AdOutcome::Finish);
    ads->startAdChangeScreen();
    run(12);
    EXPECT_EQ(balance(), 400);
    EXPECT_EQ(ads->amountToEarnReward, 0);
}

TEST_F(Broker, ARequestsOwnRewardIsGrantedOnlyWhenItsAdvertisementIsWatchedToTheEnd) {
    struct Case {
        engine::AdOutcome outcome;
        const char* heard;
        int balance;
    };
    for (Case c :
         {Case{engine::AdOutcome::Finish, "granted", 175},
          Case{engine::AdOutcome::Skip, "lost", 100}, Case{engine::AdOutcome::Fail, "lost", 100}}) {
        SCOPED_TRACE(c.heard);
        t.prefs.setInt("Dinheiro", 100);
        t.ads.setOutcome(c.outcome);
        std::string heard;
        // The reward sets the money it brings as it is granted, as a coin machine does.
        ads->seeAdMiniGames(
            {[&] { heard = "granted", ads->amountToEarnReward = 75; }, [&] { heard = "lost"; }});
        EXPECT_EQ(heard, "") << "nothing before the result";
        awaitResult();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(balance(), c.balance);
        ads->amountToEarnReward = 0;
    }
}

TEST_F(Broker, TheBonusButtonsAddTheirCoinsOnlyWhenWatched) {
    for (auto outcome : {engine::AdOutcome::Finish, engine::AdOutcome::Skip}) {
        t.prefs.setInt("Dinheiro", 100);
        t.ads.setOutcome(outcome);
        ads->seeAd50Diario();
        awaitResult();
        ads->seeAdSkin();
        awaitResult();
        // The two buttons together bring 100 coins, from 100 to 200. Unlike seeAdMaleta, whose
        // unpaid amount is kept, a skipped bonus is dropped, so a later advertisement cannot pay
        // it.
        EXPECT_EQ(balance(), outcome == engine::AdOutcome::Finish ? 200 : 100);
        EXPECT_EQ(ads->amountToEarnReward, 0) << "a skipped one leaves nothing pending";
    }
}

TEST_F(Broker, ARequestWithoutMoneyStillAnnouncesTheBalance) {
    int announced = -1;
    // The event is shared by the whole test program and the handler writes to a local variable, so
    // it is removed before this test returns.
    const int handler = DinheirosScript::OnChangeMoney.add([&](int money) { announced = money; });
    ads->amountToEarnReward = 0;
    ads->runAction("StartAdRewardNow");  // as a skin entry of the wardrobe asks
    awaitResult();
    DinheirosScript::OnChangeMoney.remove(handler);
    EXPECT_EQ(announced, 100);
    EXPECT_TRUE(soundPlaying(t.world(), "BuyPackSound"));
}

TEST_F(Broker, InterstitialsComeAtTheIntervalAndARewardedRequestPutsTheNextOneBack) {
    // With the frame from SetUp this makes 119.02 s, just short of 120; two more seconds cross it.
    run(119);
    EXPECT_FALSE(t.logged("Chamou AD"));
    run(2);
    EXPECT_EQ(count("Chamou AD"), 1) << "the first interstitial after one interval";
    run(20);  // the interstitial plays to its end
    // A rewarded request resets the countdown to a whole interval.
    const float before = ads->_timeToNewInterstitial;
    ads->seeAdDoubleMoney({});
    EXPECT_GT(ads->_timeToNewInterstitial, before);
    EXPECT_FLOAT_EQ(ads->_timeToNewInterstitial, 120);
}

TEST(BrokerInterstitial, WaitsForTheTutorialAClosedPanelAndEmptyHands) {
    testing_support::TestWorld t;
    json objects = audio();
    objects.push_back(player());
    // back() is still the player here; the broker's objects must be appended after this step.
    objects.back()["components"].push_back(
        {{"type", "SurgirPratosScript"}});  // what the player carries
    for (auto& object : broker(10)) objects.push_back(object);
    registerProgression(t.registry);
    t.world().loadSceneNow(engine::SceneFile::parse(json{{"objects", objects}}.dump(), "Fixture"));
    t.frames(1, 0.02);
    auto* movement = t.world().find("Player")->get<UpDownMovement>();
    auto* hands = t.world().find("Player")->get<SurgirPratosScript>();
    const auto interstitialAfter = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05); ++i) t.frames(1, 0.05);
        return t.ads.showing() && t.ads.showing()->placement == engine::placements::Interstitial;
    };
    // Each 30 s wait covers three 10 s intervals, and each step lifts the previous obstacle before
    // adding the next, so one condition at a time does the holding back.
    EXPECT_FALSE(interstitialAfter(30)) << "the tutorial is not done";
    t.prefs.setInt("arrow5", 1);
    movement->canMove = false;  // a panel is open
    EXPECT_FALSE(interstitialAfter(30));
    movement->canMove = true;
    hands->_numberPlateOn = 3;  // a plate of food
    EXPECT_FALSE(interstitialAfter(30));
    hands->_numberPlateOn = SurgirPratosScript::kEmptyHands;
    // 3 s is less than the 10 s interval, so the countdown must have run out earlier.
    EXPECT_TRUE(interstitialAfter(3)) << "the waiting interstitial comes at the first free moment";
}

TEST(BrokerOffline, APendingRewardedRequestHoldsBackEveryInterstitial) {
    testing_support::TestWorld t;
    t.ads.setOutcome(engine::AdOutcome::Offline);
    t.prefs.setInt("arrow5", 1);
    load(t, broker(10));
    t.frames(1, 0.02);
    auto* ads = t.world().find("AdsManager")->get<AdsManager>();
    t.frames(25 * 50, 0.02);
    EXPECT_GT(ads->_timeToNewInterstitial, 0)
        << "without a rewarded request each interval starts one more";
    ads->seeAdMaleta();
    // From at most 10 s, 30 s of frames bring the countdown to about -20 or lower, well past the
    // -15 tested.
    t.frames(30 * 50, 0.02);
    EXPECT_TRUE(ads->isRewarding) << "never ready, never reported";
    EXPECT_LT(ads->_timeToNewInterstitial, -15) << "the countdown runs on below 0";
    EXPECT_FALSE(t.logged("Chamou AD"));
}

}  // namespace
