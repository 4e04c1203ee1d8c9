// A process killed in the middle of its frames must leave a readable store that holds every
// frame it committed, and no part of a frame it had not.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "engine/store/SqlitePreferences.h"

namespace {

using namespace store_test;

// The child: one frame per loop, each writing its own key and the frame counter in one commit,
// then telling the parent which frame is on disk. It never returns.
[[noreturn]] void runFrames(const fs::path& file, int firstFrame, int reportFd) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::SqlitePreferences prefs(file, log);
    for (int frame = firstFrame;; ++frame) {
        prefs.setInt("frame" + std::to_string(frame), frame);
        prefs.setInt("lastFrame", frame);
        prefs.commit();
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(1);
    }
}

// Starts the child, waits until it has reported some frames and kills it. The last frame it
// reported, or -1 when it reported none.
int killMidRun(const fs::path& file, int firstFrame, int framesBeforeKill) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        runFrames(file, firstFrame, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    int frame = -1, reported = -1;
    while (reported < firstFrame + framesBeforeKill &&
           ::read(pipeFds[0], &frame, sizeof frame) == sizeof frame)
        reported = frame;
    ::kill(child, SIGKILL);
    while (::read(pipeFds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    return reported;
}

TEST(SqlitePreferencesCrash, AKilledProcessLeavesEveryCommittedFrameAndNoHalfFrame) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    int nextFrame = 0;
    // Several rounds, each continuing from what the killed one left: recovery works repeatedly.
    for (int round = 0; round < 3; ++round) {
        const int reported = killMidRun(file, nextFrame, 150);
        ASSERT_GE(reported, nextFrame + 150) << "the child stopped reporting frames";

        RecordingLog recorder;
        engine::SqlitePreferences prefs(file, recorder.log);
        EXPECT_TRUE(recorder.errors().empty());
        const int last = prefs.getInt("lastFrame", -1);
        // The kill may land between a commit and its report, never before a reported commit.
        EXPECT_GE(last, reported);
        EXPECT_LE(last, reported + 1);
        for (int frame = 0; frame <= last; ++frame)
            ASSERT_EQ(prefs.getInt("frame" + std::to_string(frame), -1), frame)
                << "frame " << frame;
        EXPECT_FALSE(prefs.hasKey("frame" + std::to_string(last + 1)));
        EXPECT_EQ(prefs.entries().size(), static_cast<std::size_t>(last + 2));
        nextFrame = last + 1;
    }
}

}  // namespace
