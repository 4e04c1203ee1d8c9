// Time, date-times, random numbers, events and quitting.

#include <gtest/gtest.h>

#include "platform/Event.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "support/TestWorld.h"

using engine::DateTime;

// Exercises the basic services: date-times, the game clock, random numbers, events and the request
// to quit. Most tests drive a single object directly, while the sound and quit tests run frames of
// a TestWorld, because there the effect has to travel from one service to another.
TEST(DateTime, WritesAndParsesItsDefaultTextForm) {
    DateTime t{2024, 2, 29, 23, 59, 58};
    EXPECT_EQ(t.toString(), "2024-02-29 23:59:58");
    EXPECT_EQ(DateTime::parse(t.toString()), t);
    // Covers wrong dates as well as wrong shapes: 2023 has no 29 February, months end at 12 and
    // hours at 23, while the rest have a wrong separator, a missing zero or no date at all.
    for (const char* bad : {"2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                            "2024-01-01T10:00:00", "2024-1-01 10:00:00", "", "yesterday"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(DateTime, CountsSecondsAcrossMonthsYearsAndLeapDays) {
    DateTime t{2023, 12, 31, 23, 59, 30};
    // 30 seconds reach midnight and the other 15 fall in the new year.
    EXPECT_EQ(t.plusSeconds(45), (DateTime{2024, 1, 1, 0, 0, 15}));
    EXPECT_EQ(
        (DateTime{2024, 3, 1, 0, 0, 0}).toSeconds() - (DateTime{2024, 2, 28, 0, 0, 0}).toSeconds(),
        2 * 86400);
    EXPECT_EQ(DateTime::fromSeconds(0), (DateTime{1970, 1, 1, 0, 0, 0}));
}

TEST(Time, ScalesGameTimeCutsLongFramesAndReportsTheFixedStepInsidePhysics) {
    engine::Time time;
    time.setDeviceStart({2026, 12, 23, 10, 0, 0});
    // The cut applies to game time only; the real delta keeps the full 0.5 s.
    time.beginFrame(0.5);
    EXPECT_FLOAT_EQ(time.deltaTime(), engine::Time::kMaxDeltaTime)
        << "a stalled frame counts as at most 1/3 s";
    EXPECT_FLOAT_EQ(time.realDeltaTime(), 0.5f);
    time.setTimeScale(0.5f);
    time.beginFrame(0.1);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
    // While this flag is set, deltaTime() gives the fixed step as it is, without the time scale of
    // 0.5.
    time.setInPhysicsStep(true);
    EXPECT_FLOAT_EQ(time.deltaTime(), engine::Time::kFixedDeltaTime);
    time.setInPhysicsStep(false);
    // The sum of the real frame times, 0.5 + 0.1, neither cut nor scaled.
    EXPECT_NEAR(time.realTimeSinceStartup(), 0.6, 1e-9);
    EXPECT_EQ(time.frameCount(), 2);
    EXPECT_EQ(time.now(), (DateTime{2026, 12, 23, 10, 0, 0}))
        << "the device clock advances with real time";
    // Real time is now 3.1 s and now() shows whole seconds, hence 10:00:03; the 0.6 s before did
    // not yet move it.
    time.beginFrame(2.5);
    EXPECT_EQ(time.now(), (DateTime{2026, 12, 23, 10, 0, 3}));
}

TEST(Time, AStoppedClockHoldsTheSoundUntilItRunsAgain) {
    testing_support::TestWorld t;
    t.frames(1);
    EXPECT_FALSE(t.audio.isHeld());
    t.time.setTimeScale(0);  // an advertisement over the game
    t.frames(1);
    EXPECT_TRUE(t.audio.isHeld());
    t.time.setTimeScale(1);
    t.frames(1);
    EXPECT_FALSE(t.audio.isHeld());
}

TEST(Random, StaysInItsRangesAndRepeatsForTheSameSeed) {
    // Both generators must get the same calls in the same order, or their sequences drift apart
    // and the comparisons fail.
    engine::Random a(99), b(99);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int n = a.range(0, 2);
        // The whole-number range leaves out its upper end, so 0 to 2 gives 0 or 1.
        EXPECT_EQ(n, b.range(0, 2));
        ASSERT_TRUE(n == 0 || n == 1);
        float f = a.range(4.0f, 10.0f);
        EXPECT_EQ(f, b.range(4.0f, 10.0f));
        ASSERT_GE(f, 4.0f);
        ASSERT_LE(f, 10.0f);
        sawLow |= n == 0;
        sawHigh |= n == 1;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(a.range(-3.0f, -3.0f), -3.0f);
}

TEST(Event, CallsHandlersInOrderAndAllowsRemovalWhileRaised) {
    engine::Event<int> event;
    std::vector<int> seen;
    int second = 0;
    // Captures second by reference because its id is assigned only after this handler has been
    // added.
    event.add([&](int v) {
        seen.push_back(v);
        event.remove(second);
    });
    second = event.add([&](int v) { seen.push_back(v * 10); });
    event.invoke(1);
    // The second handler is gone by now, so this raise adds only 2; removing its id again must do
    // no harm.
    event.invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}))
        << "a removed handler still runs in the raise that removed it";
}

namespace {
class Quitter : public engine::Component {
  public:
    // Quitting is only a request: the frame finishes and the test reads the flag afterwards.
    void onStep() override { services().app.quit(); }
};
}  // namespace

TEST(Application, AComponentCanAskTheGameToQuit) {
    testing_support::TestWorld t;
    t.world().createObject("Q").add<Quitter>();
    EXPECT_FALSE(t.app.quitRequested());
    t.frames(1);
    EXPECT_TRUE(t.app.quitRequested());
}
