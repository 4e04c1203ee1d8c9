/*
 * Assembles one launch and runs it without a window. The constructor takes the folder lock, opens
 * the stores, sets the clock and random source, and then builds the services and the world that
 * refers to them. Frames go through Game::frame, and close() ends the run. runHeadless drives that
 * cycle at a fixed time step, with the driver acting before and after each frame.
 */
#include "app/Game.h"

#include <filesystem>
#include <iostream>
#include <random>

#include "app/DataFolders.h"
#include "app/Driver.h"
#include "app/GameComponents.h"
#include "app/StateDump.h"
#include "engine/notify/FileNotifications.h"
#include "engine/store/FolderLock.h"
#include "engine/store/JsonSaveFile.h"
#include "engine/store/SqlitePreferences.h"
#include "engine/world/ButtonCheck.h"
#include "engine/world/SceneFile.h"
#include "platform/Log.h"

// options.ads, options.now and the entries of options.sets must already be known to parse, because
// the parse results are dereferenced here without a test. If this constructor throws, ~Game does
// not run, so close() is not called on a half-built game.
Game::Game(const RunOptions& options, engine::Log& log)
    : _log(log),
      _audio(log, options.headless ? engine::audio::AudioOutput::Silent
                                   : engine::audio::AudioOutput::Speakers),
      _files(gameDataDir()),
      _localization(log),
      _ads(log, *engine::parseAdOutcome(options.ads)) {
    std::filesystem::path folder = userDataDir(options.dataDir);
    _folderLock = std::make_unique<engine::FolderLock>(folder);  // a second game stops here
    _prefs = std::make_unique<engine::SqlitePreferences>(folder / kPrefsFileName, log);
    _saveFile = std::make_unique<engine::JsonSaveFile>(folder / kSaveFileName, log);
    _notifications =
        std::make_unique<engine::FileNotifications>(folder / kNotificationsFileName, log);
    _time.setDeviceStart(options.now.empty() ? engine::DateTime::localNow()
                                             : *engine::DateTime::parse(options.now));
    // A given seed makes the random sequence repeatable; otherwise it differs between runs.
    _random.reseed(options.seed ? *options.seed : std::random_device{}());
    registerGameComponents(_registry);
    _app.setDeveloper(options.developer);
    _audio.open();
    _services.reset(new engine::Services{log, *_prefs, *_saveFile, _time, _random, _app, _audio,
                                         _localization, _ads, _files, *_notifications});
    _world = std::make_unique<engine::WorldRuntime>(*_services, _registry);
    std::vector<engine::FieldOverride> overrides;
    for (const std::string& text : options.sets)
        overrides.push_back(*engine::FieldOverride::parse(text));
    _world->setFieldOverrides(std::move(overrides));
    // A bad override is the user's mistake and becomes UsageError. A SceneError while loading,
    // further down, is a fault in the data and becomes a runtime_error.
    try {
        _world->checkFieldOverrides();
    } catch (const engine::SceneError& e) {
        throw UsageError{e.what()};
    }
    try {
        _world->checkButtons();
        _world->loadScene(0);
        _world->completeSceneLoads();
    } catch (const engine::UnknownButtonAction& e) {
        throw UsageError{e.what()};
    } catch (const engine::SceneError& e) {
        throw std::runtime_error(e.what());
    }
}

Game::~Game() { close(); }

void Game::retryFailedWrites() {
    _saveFile->retryFailedWrite();
    _notifications->retryFailedWrite();
}

void Game::notifyBackground(bool background) {
    _world->notifyBackground(background);
    retryFailedWrites();
}

// Runs once, whether called by the runner or by the destructor. Components are told first, so what
// they write while closing is also wiped when a reset was requested.
void Game::close() {
    if (_closed) return;
    _closed = true;
    _world->notifyClosing();
    if (_app.resetRequested()) {
        _prefs->deleteAll();
        _prefs->commit();
        _saveFile->deleteFile();
    }
    retryFailedWrites();
}

int runHeadless(const RunOptions& options, engine::Log& log, Driver* driver) {
    Game game(options, log);
    // Game time advances by this fixed step however long a frame really takes: 50 fps gives 0.02 s
    // a frame.
    const double frameSeconds = 1.0 / options.fps;
    const std::optional<long long> limit = frameLimit(options, options.fps);
    int exitCode = 0;
    try {
        for (long long frame = 0; !game.quitRequested(); ++frame) {
            // With a limit, the frame count alone is tested here, even if the driver has finished.
            // Without one, the run lasts until the driver finishes, and with no driver it ends
            // before the first frame.
            if (limit ? frame >= *limit : (!driver || driver->finished())) break;
            if (driver) driver->beforeFrame(game.world());
            game.frame(frameSeconds);
            if (driver) driver->afterFrame(game.world());
            // Stops at the first failed check, so later frames cannot hide the state that caused
            // it.
            if (driver && driver->exitCode() != 0) break;
        }
    } catch (const engine::SceneError& e) {
        log.error(e.what());
        return 1;
    }
    if (driver) {
        exitCode = driver->exitCode();
        driver->summary(std::cout);
    }
    // Closed before the dump, so the dump includes what the components did on closing. A dump that
    // cannot be written replaces the driver's exit code with 1.
    game.close();
    if (!options.dumpState.empty() && !writeStateDump(game.world(), options.dumpState)) return 1;
    return exitCode;
}
