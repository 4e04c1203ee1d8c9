// The windowed runner runs a frame of the game on every step while its clock runs; with the clock
// stopped only after input, or now and then for what runs on real time (a countdown).
#include <gtest/gtest.h>

#include <cmath>

#include "app/RedrawWatch.h"
#include "engine/window/Input.h"
#include "platform/Time.h"
#include "support/TestWorld.h"

namespace {

class RedrawWatchTest : public ::testing::Test {
  protected:
    // One step `seconds` of real time after the last: whether it ran a frame of the world.
    bool stepRan(const engine::FrameInput& input = {}, double seconds = 1.0 / 64) {
        now += seconds;
        if (!watch.needsFrame(input, now)) return false;
        t.world().frame(seconds);
        watch.ran(t.world(), now);
        return true;
    }

    testing_support::TestWorld t;
    RedrawWatch watch;
    double now = 0;
};

TEST_F(RedrawWatchTest, EveryStepRunsAFrameWhileTheClockRuns) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(stepRan()) << i;
}

TEST_F(RedrawWatchTest, AStoppedClockRunsAFrameOnInputAndNowAndThen) {
    t.time.setTimeScale(0);
    EXPECT_TRUE(stepRan()) << "the frame the clock stops in";
    const int stepsBetween = static_cast<int>(std::ceil(RedrawWatch::kStillFrameSeconds * 64));
    for (int i = 1; i < stepsBetween; ++i) EXPECT_FALSE(stepRan()) << i;
    EXPECT_TRUE(stepRan()) << "real time moved on";
    EXPECT_FALSE(stepRan());

    engine::FrameInput press;
    press.pointers.push_back({0, engine::PointerAction::Press, {10, 10}});
    engine::FrameInput key;
    key.keysPressed.push_back(engine::Key::Escape);
    engine::FrameInput walk;
    walk.keyAxis = {0.0f, 1.0f};
    engine::FrameInput resized;
    resized.resized = true;
    engine::FrameInput exposed;
    exposed.exposed = true;
    for (const engine::FrameInput& input : {press, key, walk, resized, exposed}) {
        EXPECT_TRUE(stepRan(input));
        EXPECT_FALSE(stepRan());
    }

    t.time.setTimeScale(1);  // as a panel's button does in the frame it is pressed in
    EXPECT_TRUE(stepRan(press));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stepRan()) << "the clock runs again";
}

}  // namespace
