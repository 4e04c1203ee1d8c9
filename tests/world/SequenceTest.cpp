// Timed sequences: scaled and real waits, the time scale, and ending with the owner.

#include <gtest/gtest.h>

#include "engine/world/Sequencer.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Starts coroutine sequences on a component and steps frames to see when each wait ends. Waiter
// appends a word to marks whenever one of its sequences gets past a point, so the list shows both
// progress and order. A sequence is started through its owner, advances as the test runs frames,
// and stops for good when the owner is destroyed or hidden.
class Waiter : public engine::Component {
  public:
    std::vector<std::string> marks;
    engine::Sequence gameWait(double seconds) {
        marks.push_back("begin");
        co_await engine::wait(seconds);
        marks.push_back("game");
    }
    engine::Sequence realWait(double seconds) {
        co_await engine::waitRealtime(seconds);
        marks.push_back("real");
    }
    engine::Sequence frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::nextFrame();
            marks.push_back("frame");
        }
    }
};

struct Sequences : ::testing::Test {
    Waiter& spawnWaiter() { return t.world().createObject("W").add<Waiter>(); }
    TestWorld t;
};

TEST_F(Sequences, RunUpToTheFirstWaitAtOnceAndResumeWhenTheGameTimeHasPassed) {
    Waiter& w = spawnWaiter();
    w.startSequence(w.gameWait(0.5));
    EXPECT_EQ(w.marks, std::vector<std::string>{"begin"});
    // 29 frames make about 0.483 s, just short of the 0.5 s wait.
    t.frames(29);
    EXPECT_EQ(w.marks.size(), 1u);
    t.frames(1);
    EXPECT_EQ(w.marks.back(), "game") << "30 frames of 1/60 s end a wait of 0.5 s";
    EXPECT_EQ(t.world().sequencer().running(), 0u);
}

TEST_F(Sequences, AScaledWaitNeverEndsAtTimeScaleZeroWhileARealWaitDoes) {
    Waiter& w = spawnWaiter();
    t.time.setTimeScale(0);
    w.startSequence(w.gameWait(0.1));
    w.startSequence(w.realWait(0.1));
    t.frames(60);
    EXPECT_EQ(w.marks, (std::vector<std::string>{"begin", "real"}));
    // The 60 frames at scale 0 added nothing to the scaled wait, so its full 0.1 s is still to
    // come.
    t.time.setTimeScale(2);
    t.frames(3);
    EXPECT_EQ(w.marks.back(), "game") << "at scale 2, three frames give 0.1 s of game time";
}

TEST_F(Sequences, NextFrameResumesOncePerFrame) {
    Waiter& w = spawnWaiter();
    w.startSequence(w.frames(3));
    // Starting the sequence only runs it to its first nextFrame(), which leaves no mark; two
    // frames then give two marks.
    t.frames(2);
    EXPECT_EQ(w.marks.size(), 2u);
    t.frames(5);
    EXPECT_EQ(w.marks.size(), 3u);
}

TEST_F(Sequences, EndWithTheirOwnerWhenItIsDestroyedOrHidden) {
    Waiter& destroyed = spawnWaiter();
    destroyed.startSequence(destroyed.gameWait(0.1));
    Waiter& hidden = t.world().createObject("Hidden").add<Waiter>();
    hidden.startSequence(hidden.gameWait(0.1));
    EXPECT_EQ(t.world().sequencer().running(), 2u);

    destroyed.sceneObject().destroy();
    hidden.sceneObject().setActive(false);
    // After this frame the destroyed component is gone, so only the hidden one may still be used.
    t.frames(1);
    EXPECT_EQ(t.world().sequencer().running(), 0u);
    hidden.sceneObject().setActive(true);
    // 20 frames are about 0.33 s, long enough for a revived 0.1 s wait to add "game".
    t.frames(20);
    EXPECT_EQ(hidden.marks, std::vector<std::string>{"begin"})
        << "a hidden owner's sequence does not come back";
}

}  // namespace
