// The daily reward calendar: one step of the streak on each later calendar day, however many were
// missed; the coin table and the skin days; the thirty-day wrap; month and year ends; a clock set
// back; the drawing of both pages.

#include <climits>

#include "CalendarFixture.h"
#include "rewards/DailyRewardManager.h"

using namespace calendar_fixture;

namespace {

// Neither lookup is checked, so call it only on a world in which launchCalendar has already
// created the "Calendar" object.
DailyRewardManager& manager(TestWorld& t) {
    return *t.world().find("Calendar")->get<DailyRewardManager>();
}

}  // namespace

// With no calendar stored, the launch sets the streak to 1 and stores today's date, but streak 1
// has no reward. The check on "Dinheiro" is for the key itself, so even writing a balance of 0
// would fail it. A leftover JumpDay of -1 must not turn this start into a paid step; it is reset
// to 0.
TEST(Calendar, TheFirstStartEverStartsTheStreakWithoutPayingOrShowing) {
    TestWorld t;
    t.prefs.setInt("JumpDay", -1);  // left over from a reset, say
    launchCalendar(t, "2026-06-01 12:00:00");
    EXPECT_EQ(saved(t, "DailyStreak"), 1);
    EXPECT_EQ(savedDate(t), "2026-06-01");
    EXPECT_FALSE(rewards_fixture::shown(t, "Panel"));
    EXPECT_FALSE(t.prefs.hasKey("Dinheiro")) << "nothing is paid";
    EXPECT_EQ(t.prefs.getInt("JumpDay"), 0);
    EXPECT_EQ(ticksShown(t), 0);
}

// Each row stores a streak and the day it last advanced, launches once at now, and compares
// streak, date, balance and panel. The payment names the day reached: streak 4 steps to 5 and pays
// 100 + (5 - 2) = 103.
TEST(Calendar, AStartOnALaterDayStepsTheStreakOnceAndPaysThatDay) {
    struct Case {
        const char* why;
        int streak;
        int year, month, day;  // the day the streak last advanced
        const char* now;
        int jumpDay;
        // Zero can serve as the marker because no row expects a streak of 0.
        int streakAfter;  // 0: unchanged
        int paid;
        const char* dateAfter;
    };
    // The rows separate a true date comparison from shortcuts. "A year later" has the same month
    // and day, so the year must count; the month and year ends have a smaller day number on the
    // later date. A JumpDay of -1 makes the same day due again (streak 2 to 3, paying 101), but it
    // does not make an earlier date due.
    const Case cases[] = {
        {"the next day, just after midnight", 1, 2026, 6, 1, "2026-06-02 00:00:01", 0, 2, 100,
         "2026-06-02"},
        {"the next day, late", 4, 2026, 6, 1, "2026-06-02 23:59:59", 0, 5, 103, "2026-06-02"},
        {"three days later: one step only", 5, 2026, 6, 1, "2026-06-04 09:00:00", 0, 6, 104,
         "2026-06-04"},
        {"a year later", 3, 2025, 6, 1, "2026-06-01 09:00:00", 0, 4, 102, "2026-06-01"},
        {"over a month end", 2, 2026, 1, 31, "2026-02-01 08:00:00", 0, 3, 101, "2026-02-01"},
        {"onto a leap day", 2, 2028, 2, 28, "2028-02-29 08:00:00", 0, 3, 101, "2028-02-29"},
        {"over a leap day", 2, 2028, 2, 29, "2028-03-01 08:00:00", 0, 3, 101, "2028-03-01"},
        {"over a year end", 9, 2026, 12, 31, "2027-01-01 00:00:00", 0, 10, 108, "2027-01-01"},
        {"the same day", 2, 2026, 6, 1, "2026-06-01 23:59:59", 0, 0, 0, "2026-06-01"},
        {"the same day after the jump-day button", 2, 2026, 6, 1, "2026-06-01 18:00:00", -1, 3, 101,
         "2026-06-01"},
        {"the clock set back a day", 4, 2026, 6, 5, "2026-06-04 12:00:00", 0, 0, 0, "2026-06-05"},
        {"the clock set back a day after the jump-day button", 4, 2026, 6, 5, "2026-06-04 12:00:00",
         -1, 0, 0, "2026-06-05"},
        {"the clock set back over a year end", 4, 2027, 1, 1, "2026-12-31 12:00:00", 0, 0, 0,
         "2027-01-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld t;
        storeCalendar(t, c.streak, c.year, c.month, c.day);
        t.prefs.setInt("JumpDay", c.jumpDay);
        t.prefs.setInt("Dinheiro", 1000);
        launchCalendar(t, c.now);
        const bool due = c.streakAfter != 0;
        EXPECT_EQ(saved(t, "DailyStreak"), due ? c.streakAfter : c.streak);
        // When the clock was set back, the stored date has to stay the later one. Overwriting it
        // with the earlier date would let the days in between be collected again.
        EXPECT_EQ(savedDate(t), c.dateAfter);
        EXPECT_EQ(rewards_fixture::balance(t), 1000 + c.paid);
        EXPECT_EQ(rewards_fixture::shown(t, "Panel"), due);
        EXPECT_EQ(manager(t).rewardedToday, due);
        // This holds for the rows that are not due as well, so an unused jump cannot carry over to
        // a later start.
        EXPECT_EQ(t.prefs.getInt("JumpDay"), 0) << "the jump is used up at every start";
    }
}

// Five launches form a chain in which each takes over the stores of the one before. The streak
// goes 1, 2, 2, 2, 3, so there are just two paid steps: 100 for reaching streak 2 and 101 for
// reaching 3. The ticks are one fewer than the streak.
TEST(Calendar, ConsecutiveLaunchesCollectEachDayOnceAndSurviveTheClockGoingBack) {
    TestWorld first;
    launchCalendar(first, "2026-06-01 10:00:00");
    TestWorld second;
    launchCalendar(second, "2026-06-02 10:00:00", &first);
    TestWorld again;
    launchCalendar(again, "2026-06-02 20:00:00", &second);
    TestWorld back;
    launchCalendar(back, "2026-05-20 10:00:00", &again);  // the device's clock set back
    TestWorld third;
    launchCalendar(third, "2026-06-03 10:00:00", &back);
    EXPECT_EQ(saved(second, "DailyStreak"), 2);
    EXPECT_EQ(saved(again, "DailyStreak"), 2);
    EXPECT_EQ(saved(back, "DailyStreak"), 2);
    EXPECT_EQ(savedDate(back), "2026-06-02") << "a date set back is not stored";
    EXPECT_EQ(saved(third, "DailyStreak"), 3);
    EXPECT_EQ(rewards_fixture::balance(third), 100 + 101) << "two days paid, each once";
    EXPECT_EQ(ticksShown(third), 2);
}

// A skin day hands over either the skin or coins, not both. With the skin owned, streaks 8, 16 and
// 31 pay 106, 114 and 129; without it the balance stays at 1000 and HasSkin becomes 1.
TEST(Calendar, SkinDaysGiveTheSkinOrItsCoinsWhenOwned) {
    struct Case {
        int streakBefore;
        int skin;
        bool owned;
        int cell;  // the skin's cell on the page shown
        const char* ownedPicture;
    };
    // The cell follows from the streak after the step: streak - 2 on the first page (8 gives 6, 16
    // gives 14) and streak - 17 on the second (31 gives 14).
    const Case cases[] = {
        {7, 5, false, 6, "owned5"},     {7, 5, true, 6, "owned5"},
        {15, 10, false, 14, "owned10"}, {15, 10, true, 14, "owned10"},
        {30, 11, false, 14, "owned11"}, {30, 11, true, 14, "owned11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.skin) + (c.owned ? " owned" : " not owned"));
        TestWorld t;
        storeCalendar(t, c.streakBefore, 2026, 6, 1);
        t.prefs.setInt("Dinheiro", 1000);
        const std::string key = "HasSkin" + std::to_string(c.skin);
        if (c.owned) t.prefs.setInt(key, 1);
        launchCalendar(t, "2026-06-02 12:00:00");
        const int streak = c.streakBefore + 1;
        EXPECT_EQ(saved(t, "DailyStreak"), streak);
        EXPECT_EQ(t.prefs.getInt(key), 1);
        EXPECT_EQ(rewards_fixture::balance(t), c.owned ? 1000 + 100 + streak - 2 : 1000);
        EXPECT_EQ(rewards_fixture::shown(t, "Panel/Prize"), !c.owned) << "the skin given is shown";
        if (!c.owned) {
            EXPECT_EQ(
                t.world().findIncludingHidden("Panel/Prize/Picture")->get<engine::Image>()->picture,
                "skin_" + std::to_string(c.skin));
        }
        // The cell keeps the skin's picture until the skin is owned before this start.
        const std::string expected = c.owned       ? c.ownedPicture
                                     : streak > 16 ? "page2_" + std::to_string(c.cell)
                                                   : "cell" + std::to_string(c.cell);
        EXPECT_EQ(cellPicture(t, c.cell).picture, expected);
    }
}

// The first page covers streaks up to 16 with streak - 1 ticks; from 17 on the second page shows
// streak - 16, so 17 has 1 tick and 31 has 15.
TEST(Calendar, DrawsTheDaysCollectedOnTheirPage) {
    struct Case {
        int streak;  // after today's step
        int ticks;
        bool secondPage;
    };
    for (const Case& c : {Case{2, 1, false}, Case{9, 8, false}, Case{16, 15, false},
                          Case{17, 1, true}, Case{31, 15, true}}) {
        SCOPED_TRACE("streak " + std::to_string(c.streak));
        TestWorld t;
        // One less than the wanted streak is stored, because the launch on the next day adds the
        // last step itself.
        storeCalendar(t, c.streak - 1, 2026, 6, 1);
        launchCalendar(t, "2026-06-02 12:00:00");
        EXPECT_EQ(ticksShown(t), c.ticks);
        EXPECT_FLOAT_EQ(cellPicture(t, c.ticks - 1).color.a, 0.8f) << "today's cell is collected";
        // This looks at the cell after today's, which is still opaque. With 15 ticks there is no
        // next cell: 15 % 15 wraps to cell 0, which is collected and therefore at 0.8.
        EXPECT_FLOAT_EQ(cellPicture(t, c.ticks % 15).color.a, c.ticks == 15 ? 0.8f : 1.0f);
        EXPECT_EQ(dayNumber(t, 0), c.secondPage ? "16" : "1");
        EXPECT_EQ(dayNumber(t, 14), c.secondPage ? "30" : "15");
        EXPECT_EQ(cellPicture(t, 3).picture, c.secondPage ? "page2_3" : "cell3");
    }
}

// Streak 2 is the first paid day, so 31 is the thirtieth. The step after it goes back to 1, the
// same unpaid state as a first start, except that the panel opens. The launch on the day after
// shows that the new cycle pays from 100 again.
TEST(Calendar, TheDayAfterTheThirtiethStartsOverWithoutPaying) {
    TestWorld t;
    storeCalendar(t, 31, 2026, 6, 1);
    t.prefs.setInt("Dinheiro", 1000);
    launchCalendar(t, "2026-06-02 12:00:00");
    EXPECT_EQ(saved(t, "DailyStreak"), 1);
    EXPECT_EQ(savedDate(t), "2026-06-02");
    EXPECT_TRUE(rewards_fixture::shown(t, "Panel")) << "shown, empty";
    EXPECT_EQ(ticksShown(t), 0);
    EXPECT_EQ(dayNumber(t, 0), "1");
    EXPECT_EQ(rewards_fixture::balance(t), 1000);

    TestWorld next;
    launchCalendar(next, "2026-06-03 12:00:00", &t);
    EXPECT_EQ(saved(next, "DailyStreak"), 2);
    EXPECT_EQ(rewards_fixture::balance(next), 1100) << "the new cycle's first day";
}

TEST(Calendar, ADamagedStoreNeitherCrashesNorPaysTwice) {
    struct Case {
        const char* why;
        int streak, year, month, day;
        int streakAfter;
        const char* dateAfter;
    };
    // An unusable date is replaced by today's without a step, so the streak stays 6. INT_MAX must
    // be caught before one is added, since signed overflow is undefined. A streak of -5 steps to
    // -4, which has no entry in the coin table, so nothing is paid.
    const Case cases[] = {
        {"an impossible date keeps the streak and counts from today", 6, 2026, 2, 31, 6,
         "2026-06-02"},
        {"a month past December", 6, 2026, 13, 1, 6, "2026-06-02"},
        {"a year past the calendar", 6, 99999, 1, 1, 6, "2026-06-02"},
        {"a streak past the cycle starts over", INT_MAX, 2026, 6, 1, 1, "2026-06-02"},
        {"a negative streak steps on without paying", -5, 2026, 6, 1, -4, "2026-06-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld t;
        storeCalendar(t, c.streak, c.year, c.month, c.day);
        t.prefs.setInt("Dinheiro", 1000);
        launchCalendar(t, "2026-06-02 12:00:00");
        EXPECT_EQ(saved(t, "DailyStreak"), c.streakAfter);
        EXPECT_EQ(savedDate(t), c.dateAfter);
        EXPECT_EQ(rewards_fixture::balance(t), 1000);
        // The second launch on the same day proves that the repaired date was really saved: it now
        // counts as a day already handled.
        TestWorld later;
        launchCalendar(later, "2026-06-02 18:00:00", &t);
        EXPECT_EQ(rewards_fixture::balance(later), 1000) << "nothing more that day";
    }
}

// Streak 1 steps to 2 here, so there is a payment and with it a flying coin. The coin goes on
// moving after the panel is closed.
TEST(Calendar, TheCloseButtonHidesThePanelAndTheCoinsLandOnTheBalance) {
    TestWorld t;
    storeCalendar(t, 1, 2026, 6, 1);
    launchCalendar(t, "2026-06-02 12:00:00");
    engine::SceneObject& coin = *t.world().findIncludingHidden("Calendar/Coin");
    EXPECT_TRUE(coin.activeSelf()) << "flying";
    ASSERT_TRUE(manager(t).runAction("close"));
    EXPECT_FALSE(rewards_fixture::shown(t, "Panel"));
    // 120 frames of 1/60 s are two seconds, which must be enough for the flight.
    t.frames(120, 1.0 / 60);
    EXPECT_FALSE(coin.activeSelf()) << "landed";
    EXPECT_EQ(coin.get<engine::UiRect>()->anchor, glm::vec2(0, 1));
}
