#pragma once
// One launch of the game: the stores of the player's folder, the services, and the world
// that runs the scenes. The headless and windowed runners drive its frames.

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/audio/AudioDevice.h"
#include "engine/i18n/Localization.h"
#include "engine/world/WorldRuntime.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace engine {
class Log;
class Preferences;
class SaveFile;
}  // namespace engine

class Game {
public:
    /// Opens the stores of the player's folder and loads scene 0; throws std::runtime_error
    /// (with a one-line reason) when the folder or the first scene cannot be used.
    Game(const RunOptions& options, engine::Log& log);
    ~Game();

    engine::WorldRuntime& world() { return *_world; }
    const engine::Services& services() const { return *_services; }
    /// True once the game asked to quit.
    bool quitRequested() const { return _app.quitRequested(); }

    /// Runs one frame that lasted realSeconds.
    void frame(double realSeconds) { _world->frame(realSeconds); }
    /// The closing step: components are told and the stores flushed.
    void close();

private:
    engine::Log& _log;
    std::unique_ptr<engine::Preferences> _prefs;
    std::unique_ptr<engine::SaveFile> _saveFile;
    engine::Time _time;
    engine::Random _random;
    engine::Application _app;
    engine::audio::AudioDevice _audio;
    engine::i18n::Localization _localization;
    engine::ComponentRegistry _registry;
    std::unique_ptr<engine::Services> _services;
    std::unique_ptr<engine::WorldRuntime> _world;
    bool _closed = false;
};

class Driver;

/// How many frames the options allow (none: until the driver finishes or the game quits).
std::optional<long long> frameLimit(const RunOptions& options, double framesPerSecond);

/// Runs the game without a window for the frames the options ask for, with the driver (if any)
/// playing; returns the exit code.
int runHeadless(const RunOptions& options, engine::Log& log, Driver* driver);
