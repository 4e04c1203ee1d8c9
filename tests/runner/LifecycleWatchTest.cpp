// Going to the background, or being ended by the system, commits the stores the moment SDL hears
// of it, not at the game's next frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "app/LifecycleWatch.h"
#include "engine/store/SqlitePreferences.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

namespace fs = std::filesystem;

// Only SDL's event subsystem is started, and the game runs headless. The data folder carries the
// test's name, so the tests do not share a store.
class LifecycleWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        log.setEchoToStderr(false);
        options.headless = true;
        options.dataDir =
            (fs::path(::testing::TempDir()) /
             ("lifecycle_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string();
        // Clears what an interrupted run may have left; a stored balance would spoil the checks
        // for -1.
        fs::remove_all(options.dataDir);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        fs::remove_all(options.dataDir);
    }
    // SDL calls its event watches inside SDL_PushEvent, so their effect can be checked as soon as
    // this returns, without polling the queue or running a frame.
    static void send(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    // What another reader of the store file sees: only what was committed.
    int storedBalance() {
        // The file is opened a second time beside the running game; -1 means that no balance has
        // been committed.
        engine::Log reader;
        reader.setEchoToStderr(false);
        return engine::SqlitePreferences(fs::path(options.dataDir) / "prefs.sqlite", reader)
            .getInt("Balance", -1);
    }

    engine::Log log;
    RunOptions options;
};

TEST_F(LifecycleWatchTest, CommitsTheStoresTheMomentTheAppGoesToTheBackground) {
    // The loop points dataDir at a subfolder for each event. The original is put back at the end
    // so that TearDown removes the whole folder.
    const std::string folder = options.dataDir;
    for (Uint32 event : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
        // In a shared folder the second event would find the 250 committed by the first, and the
        // check for -1 would fail.
        options.dataDir = folder + "/" + std::to_string(event);
        Game game(options, log);
        LifecycleWatch watch(game);
        game.world().services().prefs.setInt("Balance", 250);
        ASSERT_EQ(storedBalance(), -1) << "a write waits for the end of the frame";
        send(event);
        EXPECT_TRUE(watch.inBackground());
        EXPECT_EQ(storedBalance(), 250) << event;
    }
    options.dataDir = folder;
}

TEST_F(LifecycleWatchTest, ClosesTheGameAndCommitsWhenTheSystemEndsIt) {
    Game game(options, log);
    LifecycleWatch watch(game);
    game.world().services().prefs.setInt("Balance", 900);
    send(SDL_APP_TERMINATING);
    EXPECT_TRUE(watch.terminated());
    // The game is still alive here, so the commit cannot be the work of its destructor.
    EXPECT_EQ(storedBalance(), 900);
}

TEST_F(LifecycleWatchTest, HearsNothingOnceGone) {
    // The watch ends with this block while the game lives on, so the event sent below must reach
    // nothing and the write stays uncommitted.
    Game game(options, log);
    { LifecycleWatch watch(game); }
    game.world().services().prefs.setInt("Balance", 5);
    send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(storedBalance(), -1);
}

}  // namespace
