// The double-money boost and its cool-down across launches, and the play-time label.

#include <algorithm>

#include "ProgressionFixture.h"
#include "dining/ClientGeneral.h"
#include "platform/Time.h"
#include "progression/DoubleMoneyScript.h"
#include "shell/TimerTestScript.h"

using namespace progression_fixture;

namespace {

// A boost of 30 s with a cool-down of `coolDown`, over two tables, with its text, bar and broker.
json boost(float coolDown = 300) {
    json objects = broker();
    for (const char* table : {"TableA", "TableB"})
        objects.push_back({{"name", table}, {"components", {{{"type", "ClientGeneral"}}}}});
    // The button and the script sit on one object. The time label starts hidden, so lookups for it
    // have to include hidden objects.
    objects.push_back(
        {{"name", "Boost"},
         {"components",
          {{{"type", "Button"}},
           {{"type", "DoubleMoneyScript"},
            {"_btnToPress", "Boost"},
            {"_clientsScript", {"TableA", "TableB"}},
            {"_secsDuration", 30},
            {"_secsToNextButtonPress", coolDown},
            {"_adsMan", "AdsManager"},
            {"timeText", "Boost/Time"},
            {"_sliderTimer", "Boost/Bar"},
            {"_sliderAnimator", "Boost/Bar"}}}},
         {"children",
          {{{"name", "Time"}, {"active", false}, {"components", {{{"type", "Label"}}}}},
           {{"name", "Bar"}, {"components", {{{"type", "Slider"}}, {{"type", "Animator"}}}}}}}});
    return objects;
}

// The scene is loaded by start() rather than SetUp, so a test can choose the cool-down and the
// advertisement outcome first. Calling start() again in the same test loads the scene anew over
// the preferences already stored.
struct Boost : ::testing::Test {
    void start(float coolDown = 300) {
        // The clock is set before loading because the script works out the time away from it at
        // launch.
        t.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
        load(t, boost(coolDown));
        t.frames(1, 0.02);
        script = t.world().find("Boost")->get<DoubleMoneyScript>();
    }
    void run(double seconds) { t.frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
    /// Presses the button and lets the advertisement play to its result.
    void pressAndWatch() {
        // A press made while a request is out is ignored, so calling this after a press just waits
        // for that result, up to 50 s.
        script->pressBTNDoubleMoney();
        auto* ads = t.world().find("AdsManager")->get<AdsManager>();
        for (int i = 0; i < 1000 && ads->isRewarding; ++i) t.frames(1, 0.05);
    }
    bool tablesDoubled() {
        bool all = true;
        for (const char* table : {"TableA", "TableB"})
            all = all && t.world().find(table)->get<ClientGeneral>()->doubleMoney;
        return all;
    }
    std::string text() {
        return t.world().findIncludingHidden("Boost/Time")->get<engine::Label>()->text;
    }
    bool textShown() { return t.world().findIncludingHidden("Boost/Time")->activeSelf(); }
    bool pressable() { return t.world().find("Boost")->get<engine::Button>()->interactable; }

    testing_support::TestWorld t;
    // Points into the loaded scene, so it is usable only after start() and is replaced by each
    // further start().
    DoubleMoneyScript* script = nullptr;
};

TEST_F(Boost, APressDoublesEveryTableForItsLengthThenTheButtonWaitsOutItsCoolDown) {
    start();
    EXPECT_TRUE(script->canPress) << "a first start can press at once";
    script->pressBTNDoubleMoney();
    EXPECT_FALSE(tablesDoubled()) << "the boost waits for the advertisement";
    EXPECT_FALSE(pressable());
    EXPECT_TRUE(t.world().find("AdsManager")->get<AdsManager>()->isRewarding)
        << "it asked for an advertisement";
    pressAndWatch();  // a second press while waiting asks nothing more
    EXPECT_EQ(std::count(t.lines.begin(), t.lines.end(), "StartAd"), 1);
    EXPECT_TRUE(tablesDoubled());
    EXPECT_FALSE(pressable());
    run(0.1);
    EXPECT_EQ(text(), "29.9 s");
    run(30);
    EXPECT_FALSE(script->doubleMoney);
    EXPECT_FALSE(tablesDoubled());
    EXPECT_TRUE(textShown());
    // The cool-down runs from the start of the boost, not from its end: 300 s less the 30.1 s run
    // so far leaves 269.9, shown as 4:30. After 240 s more, 29.9 is shown as 0:30, and the last 31
    // s take it below zero and free the button.
    EXPECT_EQ(text(), "4:30") << "minutes and seconds";
    run(240);
    EXPECT_EQ(text(), "0:30");
    run(31);
    EXPECT_TRUE(script->canPress);
    EXPECT_TRUE(pressable());
    EXPECT_FALSE(textShown());
}

TEST_F(Boost, TheCoolDownSurvivesARestartAndCountsTheTimeAway) {
    struct Case {
        const char* closedAt;  // stored when the game closed, 100 s after the press
        bool pressable;        // at the next launch (12:00:00)
        float left;
    };
    // With 200 s stored, a close at 11:56:40 is 200 s before the launch and leaves 0; 11:59:00 is
    // 60 s before it and leaves 140. A closing time in the future, or one that cannot be parsed,
    // counts as no time away and leaves all 200.
    for (Case c : {Case{"2026-06-01 11:56:40", true, 0}, Case{"2026-06-01 11:59:00", false, 140},
                   Case{"2026-06-01 12:30:00", false, 200}, Case{"not a date", false, 200}}) {
        SCOPED_TRACE(c.closedAt);
        testing_support::TestWorld next;
        next.prefs.setFloat("SecsToPressDouble", 200);
        next.prefs.setString("TurnOffDoubleMoney", c.closedAt);
        next.time.setDeviceStart(*engine::DateTime::parse("2026-06-01 12:00:00"));
        load(next, boost());
        next.frames(1, 0.02);
        auto* again = next.world().find("Boost")->get<DoubleMoneyScript>();
        EXPECT_EQ(again->canPress, c.pressable);
        EXPECT_NEAR(again->_secsToPress, c.left, 0.1);
        EXPECT_FALSE(again->doubleMoney) << "the boost itself does not survive";
        EXPECT_FALSE(next.world().find("TableA")->get<ClientGeneral>()->doubleMoney);
    }
}

TEST_F(Boost, ASkippedFailedOrUnavailableAdvertisementGivesNoBoostAndCostsNothing) {
    for (auto outcome : {engine::AdOutcome::Skip, engine::AdOutcome::Fail}) {
        t.ads.setOutcome(outcome);
        // Each pass loads over the same preferences, so a cool-down stored by the previous outcome
        // would show up here as a locked button.
        start();
        pressAndWatch();
        EXPECT_FALSE(tablesDoubled());
        EXPECT_TRUE(script->canPress) << "the button comes back";
        EXPECT_TRUE(pressable());
        EXPECT_FLOAT_EQ(script->_secsToPress, 0) << "no cool-down for nothing";
    }
    t.ads.setOutcome(engine::AdOutcome::Offline);
    start();
    script->pressBTNDoubleMoney();
    // Offline never gives a result, so this runs a fixed 60 s instead of waiting for isRewarding
    // to fall.
    run(60);
    EXPECT_FALSE(tablesDoubled()) << "no advertisement, no boost";
    EXPECT_FALSE(pressable()) << "the request is still waiting";
}

TEST_F(Boost, AGameKilledRightAfterTheBoostStartsStillWaitsOutTheCoolDown) {
    start();
    pressAndWatch();
    run(20);
    // Killed: no closing step runs; the next launch reads what the start of the boost stored.
    testing_support::TestWorld next;
    // Copying the stored values without notifyClosing leaves just what was saved while the game
    // ran.
    next.prefs.values = t.prefs.values;
    next.time.setDeviceStart(t.time.now().plusSeconds(60));
    load(next, boost());
    next.frames(1, 0.02);
    auto* again = next.world().find("Boost")->get<DoubleMoneyScript>();
    EXPECT_FALSE(again->canPress);
    // 20 s played plus 60 s until the relaunch make the 80.
    EXPECT_NEAR(again->_secsToPress, 300 - 80, 1)
        << "the cool-down counted from the start of the boost";
}

TEST_F(Boost, GoingToTheBackgroundStoresTheCoolDownAndTheClock) {
    start();
    pressAndWatch();
    run(10);
    t.world().notifyBackground(true);
    // The boost has run for 10 s and the cool-down with it: 300 - 10 = 290. The clock stored
    // beside it lets the next launch subtract the time away.
    EXPECT_NEAR(t.prefs.getFloat("SecsToPressDouble"), 290, 0.2);
    EXPECT_EQ(t.prefs.getString("TurnOffDoubleMoney"), t.time.now().toString());
    t.world().notifyBackground(false);
    run(1);
    EXPECT_NEAR(script->_secsToPress, 289, 0.2) << "coming back counts on with the frames";
}

// The cool-down ends at 10 s with 20 s of the boost left, and the unlocked button stops the
// boost's countdown there, so the tables are still doubled 72 s after the start.
TEST_F(Boost, ACoolDownShorterThanTheBoostLeavesTheBoostOnUntilTheNextPress) {
    start(10);
    pressAndWatch();
    run(12);
    EXPECT_TRUE(script->canPress);
    EXPECT_TRUE(script->doubleMoney);
    EXPECT_TRUE(tablesDoubled());
    run(60);
    EXPECT_TRUE(tablesDoubled()) << "the boost counts down only while the button is locked";
}

TEST(PlayTime, ALabelCountsRunningTimeAcrossLaunches) {
    json label = {{"name", "Timer"},
                  {"components",
                   {{{"type", "Label"}}, {{"type", "TimerTestScript"}, {"_timerText", "Timer"}}}}};
    testing_support::TestWorld first;
    load(first, json::array({label}));
    first.frames(1, 0.02);
    EXPECT_EQ(first.prefs.getInt("timerNow"), 1);
    first.frames(50, 0.02);
    EXPECT_EQ(first.world().find("Timer")->get<engine::Label>()->text, "SEGs: 1.02");  // 51 frames
    first.world().notifyClosing();
    testing_support::TestWorld next;
    // The second world plays the next launch: the stored values are all that it takes over from
    // the first.
    next.prefs.values = first.prefs.values;
    load(next, json::array({label}));
    next.frames(1, 0.02);
    // 1.02 s stored plus one frame of 0.02 s.
    EXPECT_NEAR(next.world().find("Timer")->get<TimerTestScript>()->_timeNow, 1.04, 0.005)
        << "counting on from the stored time";
}

}  // namespace
