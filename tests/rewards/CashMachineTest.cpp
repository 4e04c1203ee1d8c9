// The cash machine: once per day of the month from the reset hour, decided at start; the
// request uses the day up whatever the advertisement does; a clock set back never pays again.

#include "RewardsFixture.h"
#include "platform/Animation.h"
#include "rewards/CaixaEletronicoScript.h"

using namespace rewards_fixture;

namespace {

// Objects refer to each other by name or path, so renaming "ATM" or "Panel" here breaks the
// button's click target and the script's fields. The machine has no position and the tests walk to
// the origin to touch it. The panel starts hidden.
json cashMachine(int hourToReset = 8) {
    return json::array({{{"name", "ATM"},
                         {"components",
                          {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}},
                           {{"type", "CaixaEletronicoScript"},
                            {"_monetizationOB", "Panel"},
                            {"_quantiaDinheiroADReward", 150},
                            {"_hourToReset", hourToReset},
                            {"_getRewardBTN", "Panel/Reward"},
                            {"_adsMan", "AdsManager"}}}}},
                        {{"name", "Panel"},
                         {"active", false},
                         {"children",
                          {{{"name", "Reward"},
                            {"components",
                             {{{"type", "Button"},
                               {"clicks",
                                {{{"target", "ATM"},
                                  {"component", "CaixaEletronicoScript"},
                                  {"action", "getRewardBTN"}}}}}}},
                            {"children",
                             {{{"name", "Caption"},
                               {"components", {{{"type", "Label"}, {"text", "Watch"}}}}}}}}}}}});
}

// Hidden objects are included because the tests read and press the button before anything has
// opened the panel.
engine::Button& rewardButton(TestWorld& t) {
    return *t.world().findIncludingHidden("Panel/Reward")->get<engine::Button>();
}

// The parse result is dereferenced unchecked, so pass well-formed "YYYY-MM-DD HH:MM:SS" text only.
engine::DateTime at(const char* text) { return *engine::DateTime::parse(text); }

// Three conditions decide: the day of the month differs from the stored one, the hour has reached
// 8, and the date is not before the stored date. Only the day number is compared for a new day, so
// 5 March to 5 April does not pay although a month has passed. 7 March 2025 against 6 March 2026
// has a new day number but fails on the date.
TEST(CashMachine, PaysOnAnotherDayOfTheMonthFromTheResetHour) {
    struct Case {
        const char* why;
        int dayLastLog;
        const char* dateLastLog;  // "" when only the day is stored
        const char* now;
        bool pays;
    };
    const Case cases[] = {
        {"the same day", 5, "2026-03-05", "2026-03-05 23:00:00", false},
        {"the next day before the hour", 5, "2026-03-05", "2026-03-06 07:59:59", false},
        {"the next day from the hour", 5, "2026-03-05", "2026-03-06 08:00:00", true},
        {"the same day of the next month", 5, "2026-03-05", "2026-04-05 12:00:00", false},
        {"after a month end", 31, "2026-01-31", "2026-02-01 09:00:00", true},
        {"after a leap day", 29, "2028-02-29", "2028-03-01 09:00:00", true},
        {"after a year end", 31, "2026-12-31", "2027-01-01 08:00:00", true},
        {"a week later", 5, "2026-03-05", "2026-03-12 10:00:00", true},
        {"the clock set back a day", 6, "2026-03-06", "2026-03-05 12:00:00", false},
        {"the clock set back a year", 6, "2026-03-06", "2025-03-07 12:00:00", false},
        {"a store from before the date was kept", 6, "", "2026-03-07 12:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The optional stays empty for a store that holds just the day number; then the check for
        // a clock set back has nothing to compare with, and day 7 against 6 pays.
        std::optional<engine::DateTime> last;
        if (*c.dateLastLog) last = at((std::string(c.dateLastLog) + " 00:00:00").c_str());
        EXPECT_EQ(CaixaEletronicoScript::pays(c.dayLastLog, last, at(c.now), 8), c.pays);
    }
}

// Three launches share one store. The first, at 03:00, is before the reset hour yet offers the
// reward, because no earlier day is stored. Its request is skipped, which pays nothing but still
// turns the button off. The second is on the same day 5 and stays off; the third is on day 6 at
// 09:00 and pays 150.
TEST(CashMachine, TheFirstStartEverCanTakeTodaysRewardOnceAndARestartThatDayCannot) {
    TestWorld first;
    first.ads.setOutcome(engine::AdOutcome::Skip);
    launch(first, cashMachine(), "2026-06-05 03:00:00");
    EXPECT_TRUE(rewardButton(first).interactable) << "at any hour";
    EXPECT_EQ(first.prefs.getInt("dayLastLog"), 5);

    walkTo(first, {0, 0, 0});
    EXPECT_TRUE(shown(first, "Panel"));
    EXPECT_FALSE(playerCanMove(first));
    EXPECT_TRUE(progression_fixture::soundPlaying(first.world(), "ATMSound"));
    const int before = balance(first);
    ASSERT_TRUE(rewardButton(first).press());
    EXPECT_FALSE(rewardButton(first).interactable);
    // The amount is handed to the broker at the press, before the outcome of the advertisement is
    // known.
    EXPECT_EQ(broker(first).amountToEarnReward, 150);
    untilAdEnds(first);
    EXPECT_TRUE(first.logged("Skipouzis"));
    EXPECT_EQ(balance(first), before) << "a skipped advertisement pays nothing";
    EXPECT_FALSE(rewardButton(first).press()) << "the day is used up anyway";
    // Leaving is called directly on the script, as this scene has no back button; it must close
    // the panel and let the player move again.
    first.world().find("ATM")->get<CaixaEletronicoScript>()->getOutMonetization();
    EXPECT_TRUE(playerCanMove(first));
    EXPECT_FALSE(shown(first, "Panel"));

    TestWorld sameDay;
    relaunch(sameDay, first, cashMachine(), "2026-06-05 23:59:00");
    EXPECT_FALSE(rewardButton(sameDay).interactable);

    TestWorld nextDay;
    relaunch(nextDay, sameDay, cashMachine(), "2026-06-06 09:00:00");
    EXPECT_TRUE(rewardButton(nextDay).interactable);
    walkTo(nextDay, {0, 0, 0});
    ASSERT_TRUE(rewardButton(nextDay).press());
    untilAdEnds(nextDay);
    EXPECT_EQ(balance(nextDay), balance(sameDay) + 150) << "watched to the end";
}

// The player never touches the machine in the first launch. The day is stored at start, so five
// minutes later the launch already finds day 5 used.
TEST(CashMachine, AFirstStartThatLeavesTheRewardStillUsesUpThatDay) {
    TestWorld first;
    launch(first, cashMachine(), "2026-06-05 10:00:00");
    TestWorld again;
    relaunch(again, first, cashMachine(), "2026-06-05 10:05:00");
    EXPECT_FALSE(rewardButton(again).interactable);
}

TEST(CashMachine, TheButtonIsDecidedAtStartOnlyNotWhenTheResetHourPasses) {
    TestWorld first;
    launch(first, cashMachine(), "2026-06-05 10:00:00");
    TestWorld next;
    relaunch(next, first, cashMachine(), "2026-06-06 07:59:50");
    EXPECT_FALSE(rewardButton(next).interactable);
    // 30 frames of 1/3 s are ten seconds, which take the clock from 07:59:50 to 08:00. The hour is
    // checked first, so the button staying off cannot be due to a clock that fell short.
    next.frames(30, 1.0 / 3);
    EXPECT_GE(next.time.now().hour, 8);
    EXPECT_FALSE(rewardButton(next).interactable);
}

TEST(CashMachine, APressOnTheGreyedButtonShakesItAndSaysForAMomentWhenToComeBack) {
    TestWorld first;
    launch(first, cashMachine(), "2026-06-05 10:00:00");
    TestWorld again;
    relaunch(again, first, cashMachine(), "2026-06-05 10:05:00");
    // The panel is opened by hand rather than by a touch, so that the caption can be found as a
    // visible object.
    again.world().findIncludingHidden("Panel")->setActive(true);
    engine::Label& caption = *again.world().find("Panel/Reward/Caption")->get<engine::Label>();
    EXPECT_FALSE(rewardButton(again).press());
    EXPECT_EQ(caption.text, "Come back at 08:00");
    // The scene gives "Reward" no Animator, so it has to be added at run time. The assertion stops
    // the test before the next line would dereference null.
    ASSERT_NE(rewardButton(again).sceneObject().get<engine::Animator>(), nullptr);
    EXPECT_TRUE(rewardButton(again).sceneObject().get<engine::Animator>()->getBool("Shake"));
    EXPECT_EQ(broker(again).amountToEarnReward, 0) << "nothing is asked for";
    // 150 frames of 0.02 s are three seconds, after which the hint must have given way to the
    // scene's own text.
    again.frames(150, 0.02);
    EXPECT_EQ(caption.text, "Watch");
}

}  // namespace
