// The windowed runner draws a frame only when it can show something new: always while the game's
// clock runs, and with the clock stopped only after input or a change of what the world shows.
#include <gtest/gtest.h>

#include "app/RedrawWatch.h"
#include "engine/window/Input.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

namespace {

class RedrawWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SceneObject& panel = t.world().createObject("Panel");
        label = &panel.add<engine::Label>();
        label->text = "Settings";
        t.world().createObject("Customer").setPosition({1, 0, 2});
        t.frames(1);
    }
    // Runs a frame and asks the watch about it, `seconds` of real time after the last one.
    bool frameDrawn(const engine::FrameInput& input = {}, double seconds = 1.0 / 60) {
        now += seconds;
        t.world().frame(seconds);
        return watch.needsDrawing(t.world(), input, now);
    }
    void pause() {
        t.time.setTimeScale(0);
        frameDrawn();  // the frame the clock stops in still moves it
    }

    testing_support::TestWorld t;
    engine::Label* label = nullptr;
    RedrawWatch watch;
    double now = 0;
};

TEST_F(RedrawWatchTest, DrawsEveryFrameWhileTheClockRuns) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(frameDrawn()) << i;
}

TEST_F(RedrawWatchTest, DrawsAPausedSceneOnceAndThenNotUntilSomethingChanges) {
    pause();
    EXPECT_TRUE(frameDrawn()) << "the first still frame is drawn";
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(frameDrawn()) << i;

    label->text = "Ajustes";
    EXPECT_TRUE(frameDrawn()) << "a field changed";
    EXPECT_FALSE(frameDrawn());
    t.world().find("Customer")->setPosition({1, 0, 3});
    EXPECT_TRUE(frameDrawn()) << "an object moved";
    EXPECT_FALSE(frameDrawn());
    t.world().find("Customer")->setActive(false);
    EXPECT_TRUE(frameDrawn()) << "an object was hidden";
    EXPECT_FALSE(frameDrawn());
    label->setEnabled(false);
    EXPECT_TRUE(frameDrawn()) << "a component was switched off";
    EXPECT_FALSE(frameDrawn());
    t.world().createObject("Cash");
    EXPECT_TRUE(frameDrawn()) << "an object appeared";
    EXPECT_FALSE(frameDrawn());
    // A child moves with its parent, and with a new parent, though its local placement stays.
    engine::SceneObject& tray = t.world().createObject("Tray");
    engine::SceneObject& plate = t.world().createObject("Plate");
    plate.setParent(&tray, false);
    EXPECT_TRUE(frameDrawn());
    tray.setPosition({0, 1, 0});
    EXPECT_TRUE(frameDrawn()) << "a parent moved";
    EXPECT_FALSE(frameDrawn());
    plate.setParent(t.world().find("Panel"), false);
    EXPECT_TRUE(frameDrawn()) << "a child changed parents";
    EXPECT_FALSE(frameDrawn());
    t.time.setTimeScale(1);
    EXPECT_TRUE(frameDrawn()) << "the clock runs again";
}

TEST_F(RedrawWatchTest, DrawsAPausedSceneOnInputOnRequestAndNowAndThen) {
    pause();
    frameDrawn();
    engine::FrameInput press;
    press.pointers.push_back({0, engine::PointerAction::Press, {10, 10}});
    EXPECT_TRUE(frameDrawn(press));
    engine::FrameInput resized;
    resized.resized = true;
    EXPECT_TRUE(frameDrawn(resized));
    EXPECT_FALSE(frameDrawn());
    watch.invalidate();
    EXPECT_TRUE(frameDrawn()) << "asked for, as when the window was uncovered";
    EXPECT_FALSE(frameDrawn(engine::FrameInput{}, RedrawWatch::kLongestStill / 2));
    EXPECT_TRUE(frameDrawn(engine::FrameInput{}, RedrawWatch::kLongestStill / 2))
        << "a still picture is refreshed";
}

}  // namespace
