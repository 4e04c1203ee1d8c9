// The coin machines: filling per whole minute up to the capacity, the time the game was closed
// counted once at the next start, the full icon, and the shared reward panel.

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "RewardsFixture.h"
#include "core/StoredKeys.h"
#include "rewards/MiniGamesScript.h"

using namespace rewards_fixture;

namespace {

// The name does several jobs: it is the object's name, nameOfGame, the ending of the stored keys
// ("TurnOffMiniGameFliperama") and the start of the icon's name ("FliperamaFull"). Both machines
// point at the same "Panel" and "Help" objects, which is what makes the panel shared. The seconds
// become the initial filling time, so 600 starts a machine with ten minutes filled.
json machine(const char* name, float x, int capacity, float seconds = 0) {
    const std::string icon = std::string(name) + "Full";
    return {{"name", name},
            {"position", {x, 0, 0}},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}},
              {{"type", "MiniGamesScript"},
               {"_maxMoneyHold", capacity},
               {"nameOfGame", name},
               {"_getRewardBTN", "Panel/Reward"},
               {"_voltarBTN", "Panel/Back"},
               {"_amountOfMoneyText", "Panel/Amount"},
               {"_rewardOB", "Panel"},
               {"_adsMan", "AdsManager"},
               {"_sliderOB", "Panel/Bar"},
               {"_acumulandoText", "Panel/Status"},
               {"_titleText", "Panel/Title"},
               {"_spriteMoney", icon},
               {"_imageMiniGame", "Panel/Picture"},
               {"_spriteMini", std::string("picture_") + name},
               {"_panelCantDo", "Help"},
               {"_panelCantDoImage", "Help"},
               {"_panelCantDoSprite", "help_picture"},
               {"_cantDoText", "Help"},
               {"secondsPassedTurnOff", seconds}}}}};
}

json labelled(const char* name, const char* type) {
    return {{"name", name}, {"components", {{{"type", type}}}}};
}

// The arcade "Fliperama" at x = 0 and the vending machine at x = 10, their icons and the panels.
json machines(int capacity = 100, float seconds = 0) {
    // The machines stand 10 apart with triggers of size 1, so the player touches one at a time.
    // The vending machine starts empty with capacity 500 whatever the arguments are; they apply to
    // the arcade alone. "Help" carries both an Image and a Label, because the script's fields for
    // panel, picture and text all name that one object.
    return json::array(
        {machine("Fliperama", 0, capacity, seconds),
         machine("MaquinaVendas", 10, 500),
         {{"name", "FliperamaFull"}, {"active", false}},
         {{"name", "MaquinaVendasFull"}, {"active", false}},
         {{"name", "Panel"},
          {"active", false},
          {"children",
           {labelled("Reward", "Button"), labelled("Back", "Button"), labelled("Amount", "Label"),
            labelled("Bar", "Slider"), labelled("Status", "Label"), labelled("Title", "Label"),
            labelled("Picture", "Image")}}},
         {{"name", "Help"},
          {"active", false},
          {"components", {{{"type", "Image"}}, {{"type", "Label"}}}}}});
}

MiniGamesScript& arcade(TestWorld& t) {
    return *t.world().find("Fliperama")->get<MiniGamesScript>();
}
// Reaches hidden objects too, since the panel's parts are read while it is closed. The path and
// the component must exist: neither is checked.
template <class T>
T& part(TestWorld& t, const char* path) {
    return *t.world().findIncludingHidden(path)->get<T>();
}
// Adding 0.5 before the cast rounds to the nearest frame count. Without it, a quotient just below
// a whole number, as 10.1 / 0.05 may give for 202, would lose a frame.
void run(TestWorld& t, double seconds) { t.frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

// Filling goes in steps of ten, so a capacity of 45 is passed rather than met: 295 + 5.1 s makes
// five whole minutes and 50 coins, and there it stops. The run of 120 s confirms that it stays at
// 50. With capacity 100, 590 + 9 s is still nine whole minutes, hence 90.
TEST(CoinMachine, HoldsTenCoinsForEveryWholeMinuteAndStopsAtTheFirstTenReachingItsCapacity) {
    struct Case {
        int capacity;
        float startSeconds;  // scene value of the filling time
        double run;          // seconds of play
        int held;
        bool full;
    };
    for (Case c :
         {Case{100, 590, 9, 90, false}, Case{100, 590, 10.1, 100, true},
          Case{45, 235, 5, 40, false}, Case{45, 295, 5.1, 50, true}, Case{45, 295, 120, 50, true},
          Case{100, 0, 59.9, 0, false}, Case{100, 0, 60.1, 10, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "capacity " << c.capacity << ", " << c.startSeconds << " s + " << c.run);
        TestWorld t;
        launch(t, machines(c.capacity, c.startSeconds), kNow);
        run(t, c.run);
        EXPECT_EQ(arcade(t)._moneyHoldingNow, c.held);
        run(t, 0.1);  // the icon shows on the first frame that finds the machine full
        EXPECT_EQ(shown(t, "FliperamaFull"), c.full);
        if (c.full) {
            // The row with 120 s of play gives this its force: the time has to stop near 300 s,
            // far below 295 + 120 + 0.2.
            EXPECT_LT(arcade(t).secondsPassedTurnOff, c.startSeconds + c.run + 0.2)
                << "filling stops once full";
        }
    }
}

// Partial minutes are dropped, so 119.5 s is one minute and 10 coins, and a negative time holds
// nothing. For 1e12 s the result is the largest multiple of ten that an int can hold; the limit
// must apply before the conversion, because converting an out-of-range float to int is undefined.
TEST(CoinMachine, CountsWholeMinutesOnlyAndNeverMoreThanAnIntHolds) {
    struct Case {
        float seconds;
        int held;
    };
    for (Case c :
         {Case{59.99f, 0}, Case{60, 10}, Case{119.5f, 10}, Case{-30, 0}, Case{1e12f, 2147483640}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(MiniGamesScript::heldFor(c.seconds), c.held);
    }
}

// The time away is added to the stored filling time and the result is limited by the capacity: 4
// min + 30 s gives 40. Unlike in play, reaching the capacity while away sets the machine to
// exactly that amount: 4.5 min are worth 45, so it holds 45, not the 40 of whole minutes or the 50
// reached in play.
TEST(CoinMachine, TheTimeTheGameWasClosedCountsOnceAtTheNextStart) {
    struct Case {
        const char* closedAt;
        float storedSeconds;
        int capacity;
        int held;
        bool icon;
    };
    for (Case c :
         {Case{"2026-06-01 09:00:00", 0, 500, 500, true},   // three hours away, capacity 500
          Case{"2026-06-01 11:56:00", 30, 500, 40, false},  // 4 min + 30 s
          Case{"2026-06-01 11:55:30", 0, 45, 45, true},     // 4.5 min reach 45: held exactly
          Case{"2026-05-31 23:59:00", 0, 100, 100, true},   // across midnight and a month end
          Case{"2026-06-01 13:00:00", 130, 500, 20,
               false},                             // the clock went back: only the stored time
          Case{"yesterday", 130, 500, 20, false},  // not a date: only the stored time
          Case{"1970-01-01 00:00:00", 0, 1000000, 1000000, true},        // decades away
          Case{"2026-06-01 12:00:00", std::nanf(""), 500, 0, false}}) {  // a damaged filling time
        SCOPED_TRACE(c.closedAt);
        TestWorld t;
        // Both keys belong to the arcade. The vending machine has no stored time, so it must start
        // at 0 even in the rows where the arcade fills up.
        t.prefs.setString("TurnOffMiniGameFliperama", c.closedAt);
        t.prefs.setFloat("NumberFloatTurnOffFliperama", c.storedSeconds);
        launch(t, machines(c.capacity), kNow);
        EXPECT_EQ(arcade(t)._moneyHoldingNow, c.held);
        EXPECT_EQ(shown(t, "FliperamaFull"), c.icon);
        // A NaN filling time would stay NaN however many seconds were added, and the machine could
        // not fill again.
        EXPECT_TRUE(std::isfinite(arcade(t).secondsPassedTurnOff)) << "it fills on from there";
        EXPECT_EQ(t.world().find("MaquinaVendas")->get<MiniGamesScript>()->_moneyHoldingNow, 0)
            << "each machine keeps its own time";
    }
}

// From 11:00 to noon is 3600 s, or 600 coins. After 30 s of play the closing clock is stored as
// 12:00:30, so a launch at 12:02:00 adds only 90 s: 3720 s in total, 62 whole minutes, 620 coins.
TEST(CoinMachine, ClosingStoresTheClockSoTheNextStartCountsOnlyTheTimeSince) {
    TestWorld first;
    first.prefs.setString("TurnOffMiniGameFliperama", "2026-06-01 11:00:00");
    launch(first, machines(1000), kNow);
    EXPECT_EQ(arcade(first)._moneyHoldingNow, 600);
    run(first, 30);
    // This stands for a normal exit; the clock and filling time that the next launch counts from
    // are stored here.
    first.world().notifyClosing();
    EXPECT_EQ(first.prefs.getString("TurnOffMiniGameFliperama"), "2026-06-01 12:00:30");

    TestWorld next;
    relaunch(next, first, machines(1000), "2026-06-01 12:02:00");
    EXPECT_NEAR(arcade(next).secondsPassedTurnOff, 3600 + 30 + 90, 0.5)
        << "the hour away is not counted again";
    EXPECT_EQ(arcade(next)._moneyHoldingNow, 620);
}

// The filling time and the clock it is counted from have to be stored without the closing step. If
// the store still held 11:00 after the emptying, the next start would add that hour once more.
TEST(CoinMachine, AGameKilledAfterEmptyingAMachineFindsItEmptyAtTheNextStart) {
    TestWorld first;
    first.prefs.setString("TurnOffMiniGameFliperama", "2026-06-01 11:00:00");  // closed an hour ago
    launch(first, machines(1000), kNow);
    EXPECT_EQ(arcade(first)._moneyHoldingNow, 600);
    walkTo(first, {0, 0, 0});
    part<engine::Button>(first, "Panel/Reward").press();
    untilAdEnds(first);
    EXPECT_EQ(arcade(first)._moneyHoldingNow, 0);
    // Read after the advertisement has ended, since its length moves the clock on. The next launch
    // can then be set exactly 120 s later, which gives 20 coins.
    const engine::DateTime emptied = first.time.now();
    // Killed: no closing step. Two minutes later the machine holds what two minutes fill, not
    // the hour before the emptying again.
    TestWorld next;
    relaunch(next, first, machines(1000), emptied.plusSeconds(120).toString().c_str());
    EXPECT_EQ(arcade(next)._moneyHoldingNow, 20);
}

// The expected gains follow from a latest clock that also moves on with the time played. Launch
// one ends at 14:00:10. The 10 s played in launch two bring the mark to 14:00:20, so launch three
// gains 0. Launches three and four bring it to 14:00:40, and launch five at 14:01:30 gains the
// remaining 50 s.
TEST(CoinMachine, MovingTheClockForwardAndBackNeverCountsTheSameTimeTwice) {
    // Closed at noon; the clock is moved two hours on, then back, then on again, each launch
    // played for 10 s. Only the time the latest clock ever seen moves on counts.
    TestWorld world;
    // This world is not launched itself. It just carries the stored values from one launch to the
    // next.
    world.prefs.setString("TurnOffMiniGameFliperama", "2026-06-01 12:00:00");
    float previous = 0;
    struct Launch {
        const char* now;
        float gained;  // seconds of filling the launch counts as time away
    };
    for (Launch l : {Launch{"2026-06-01 14:00:00", 7200}, Launch{"2026-06-01 12:00:30", 0},
                     Launch{"2026-06-01 14:00:20", 0}, Launch{"2026-06-01 12:01:00", 0},
                     Launch{"2026-06-01 14:01:30", 50}}) {
        SCOPED_TRACE(l.now);
        TestWorld t;
        relaunch(t, world, machines(1000000), l.now);
        EXPECT_NEAR(arcade(t).secondsPassedTurnOff - previous, l.gained, 1);
        run(t, 10);
        previous = arcade(t).secondsPassedTurnOff;
        t.world().notifyClosing();
        // Must come after notifyClosing, or the carried values would lack what closing stores.
        world.prefs.values = t.prefs.values;
    }
}

TEST(CoinMachine, TimeAwayAcrossADaylightSavingChangeIsTheRealTimeAway) {
    // Berlin moves its clocks from 02:00 to 03:00 on 2026-03-29 and back from 03:00 to 02:00 on
    // 2026-10-25: an hour and a half of local time is 30 minutes or 2 h 30 of real time.
    const char* savedZone = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    // From here on savedZone is used just to tell whether TZ was set at all.
    const std::string restore = savedZone ? savedZone : "";
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes over the new zone when tzset runs; the zone applies to the whole
    // process, so it has to be put back at the end for the tests that follow.
    tzset();
    struct Case {
        const char* closed;
        const char* launched;
        float away;
    };
    // The June row has no clock change and serves as the control: an hour on the clock is 3600 s.
    // The large capacity keeps filling from stopping before the longest row, 9000 s or 1500 coins.
    for (Case c : {Case{"2026-03-29 01:30:00", "2026-03-29 03:00:00", 1800},
                   Case{"2026-10-25 01:30:00", "2026-10-25 03:00:00", 9000},
                   Case{"2026-06-01 11:00:00", "2026-06-01 12:00:00", 3600}}) {
        SCOPED_TRACE(c.closed);
        TestWorld first;
        launch(first, machines(1000000), c.closed);
        first.world().notifyClosing();
        TestWorld next;
        relaunch(next, first, machines(1000000), c.launched);
        EXPECT_NEAR(arcade(next).secondsPassedTurnOff, c.away, 1);
    }
    // A store of an earlier version holds only the local time: read as local time.
    TestWorld old;
    old.prefs.setString("TurnOffMiniGameFliperama", "2026-03-29 01:30:00");
    launch(old, machines(1000000), "2026-03-29 03:00:00");
    // 01:30 to 03:00 on the local clock is 90 minutes, 5400 s, although just 1800 s really passed
    // that night. The value stored on closing in the launches above is what makes the difference.
    EXPECT_NEAR(arcade(old).secondsPassedTurnOff, 5400, 1);
    if (savedZone)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The arcade starts at 420 s, which is 70 coins until 480 s. The walks and both advertisements
// together must therefore take less than 60 s of play, or the later checks for 70 would find 80.
TEST(CoinMachine, TheSharedPanelShowsTheMachineTouchedLastAndItsButtonsActOnIt) {
    TestWorld t;
    t.ads.setOutcome(engine::AdOutcome::Skip);
    launch(t, machines(100, 420), kNow);
    walkTo(t, {0, 0, 0});
    EXPECT_TRUE(shown(t, "Panel"));
    EXPECT_FALSE(playerCanMove(t));
    EXPECT_TRUE(arcade(t).on);
    EXPECT_EQ(part<engine::Label>(t, "Panel/Title").text, "Arcade");
    EXPECT_EQ(part<engine::Image>(t, "Panel/Picture").picture, "picture_Fliperama");
    EXPECT_TRUE(progression_fixture::soundPlaying(t.world(), "ArcadeSound"));
    EXPECT_EQ(part<engine::Label>(t, "Panel/Amount").text, "70/100");
    EXPECT_EQ(part<engine::Label>(t, "Panel/Status").text, "Collecting coins...");
    EXPECT_FLOAT_EQ(part<engine::Slider>(t, "Panel/Bar").value, 70);
    EXPECT_FLOAT_EQ(part<engine::Slider>(t, "Panel/Bar").maxValue, 100);

    // Reward pressed with 70 held, advertisement skipped: the machine keeps its coins and nothing
    // is pending.
    const int before = balance(t);
    ASSERT_TRUE(part<engine::Button>(t, "Panel/Reward").press());
    // The button's state is refreshed by the running frames, so a short run is needed before
    // reading it, here and after the other changes below.
    run(t, 0.1);
    EXPECT_FALSE(part<engine::Button>(t, "Panel/Reward").interactable)
        << "while the advertisement is asked for";
    untilAdEnds(t);
    EXPECT_TRUE(t.logged("Skipouzis"));
    EXPECT_EQ(balance(t), before);
    EXPECT_EQ(arcade(t)._moneyHoldingNow, 70);
    EXPECT_EQ(broker(t).amountToEarnReward, 0);
    EXPECT_TRUE(shown(t, "Panel")) << "the panel stays open";
    run(t, 0.1);
    EXPECT_TRUE(part<engine::Button>(t, "Panel/Reward").interactable) << "the player may ask again";

    // The back button lets the player go; the vending machine then owns the buttons.
    ASSERT_TRUE(part<engine::Button>(t, "Panel/Back").press());
    EXPECT_TRUE(playerCanMove(t));
    EXPECT_FALSE(shown(t, "Panel"));
    EXPECT_FALSE(arcade(t).on);
    walkTo(t, {10, 0, 0});
    EXPECT_EQ(part<engine::Label>(t, "Panel/Title").text, "Vending machine");
    EXPECT_TRUE(progression_fixture::soundPlaying(t.world(), "MaquinaVendasSound"));
    run(t, 0.1);
    EXPECT_FALSE(part<engine::Button>(t, "Panel/Reward").interactable)
        << "the vending machine holds nothing";
    auto& vending = *t.world().find("MaquinaVendas")->get<MiniGamesScript>();
    // Setting the filling time directly saves two minutes of play; the next frames turn 120 s into
    // 20 coins and enable the button.
    vending.secondsPassedTurnOff = 120;
    run(t, 0.1);
    EXPECT_EQ(part<engine::Label>(t, "Panel/Amount").text, "20/500");
    // The outcome is changed before the press, so this second request is watched to the end and
    // pays the 20 coins of the machine touched last.
    t.ads.setOutcome(engine::AdOutcome::Finish);
    ASSERT_TRUE(part<engine::Button>(t, "Panel/Reward").press());
    untilAdEnds(t);
    EXPECT_EQ(vending._moneyHoldingNow, 0);
    EXPECT_EQ(balance(t), before + 20);
    EXPECT_EQ(arcade(t)._moneyHoldingNow, 70) << "the arcade is not emptied";
}

// 600 s fill the capacity of 100 exactly. The press alone changes neither the icon nor the
// holdings; the end of the advertisement pays 100, empties the machine and hides the icon. Filling
// then starts from zero, so 60 s later it holds 10 and the button is back.
TEST(CoinMachine, AFullMachineSaysSoAndAWatchedAdvertisementPaysItsCoins) {
    TestWorld t;
    launch(t, machines(100, 600), kNow);
    walkTo(t, {0, 0, 0});
    run(t, 0.1);
    EXPECT_EQ(part<engine::Label>(t, "Panel/Status").text, "Full!");
    EXPECT_TRUE(part<engine::Button>(t, "Panel/Reward").interactable);
    EXPECT_TRUE(shown(t, "FliperamaFull"));
    const int before = balance(t);
    part<engine::Button>(t, "Panel/Reward").press();
    EXPECT_TRUE(shown(t, "FliperamaFull")) << "full until the advertisement is watched";
    untilAdEnds(t);
    EXPECT_FALSE(shown(t, "FliperamaFull"));
    EXPECT_EQ(balance(t), before + 100);
    run(t, 60);
    EXPECT_TRUE(part<engine::Button>(t, "Panel/Reward").interactable)
        << "back after the first whole minute";
    EXPECT_EQ(part<engine::Label>(t, "Panel/Amount").text, "10/100");
}

// One stored key covers both machines, so touching the vending machine first also uses up the
// arcade's explanation.
TEST(CoinMachine, OnlyTheVeryFirstTouchOfAnyMachineExplainsThem) {
    TestWorld t;
    launch(t, machines(), kNow);
    EXPECT_FALSE(t.prefs.hasKey("EncostouMiniGames"));
    walkTo(t, {10, 0, 0});
    EXPECT_TRUE(shown(t, "Help"));
    EXPECT_EQ(t.prefs.getInt("EncostouMiniGames"), 1);
    EXPECT_EQ(part<engine::Image>(t, "Help").picture, "help_picture");
    EXPECT_NE(part<engine::Label>(t, "Help").text.find("fill up with coins"), std::string::npos);
    // Hidden by hand so that the last check can tell a second explanation from the first one still
    // being open.
    t.world().findIncludingHidden("Help")->setActive(false);
    part<engine::Button>(t, "Panel/Back").press();
    walkAway(t);
    walkTo(t, {0, 0, 0});
    EXPECT_FALSE(shown(t, "Help")) << "another machine, later: no explanation";
}

// The visitor has a moving collider like one that could set off a trigger, so the script itself
// has to tell the player from others. The key is checked as well as the panel, because a touch
// taken for the player's would also use up the explanation.
TEST(CoinMachine, SomeoneElseWalkingInOpensNothing) {
    TestWorld t;
    json objects = machines();
    objects.push_back(
        {{"name", "Visitor"},
         {"position", {30, 0, 30}},
         {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}}}}});
    launch(t, objects, kNow);
    // The player is sent far from both machines first, so that the visitor is the one inside the
    // arcade's trigger.
    walkTo(t, {-40, 0, -40});
    t.world().find("Visitor")->setPosition({0, 0, 0});
    t.frames(2, 0.02);
    EXPECT_FALSE(shown(t, "Panel"));
    EXPECT_FALSE(t.prefs.hasKey("EncostouMiniGames"));
}

}  // namespace
