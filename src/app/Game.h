#pragma once
// One launch of the game: the stores of the player's folder, the services, and the world
// that runs the scenes. The headless and windowed runners drive its frames.

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/audio/AudioDevice.h"
#include "engine/files/DataFolder.h"
#include "engine/i18n/Localization.h"
#include "engine/world/WorldRuntime.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace engine {
class FileNotifications;
class FolderLock;
class JsonSaveFile;
class Log;
class Preferences;
}  // namespace engine

class Game {
  public:
    /// Locks the player's folder, opens its stores and loads scene 0; throws engine::FolderInUse
    /// when another game holds the folder and std::runtime_error (with a one-line reason) when
    /// the folder, a store or the first scene cannot be used.
    Game(const RunOptions& options, engine::Log& log);
    ~Game();

    engine::WorldRuntime& world() { return *_world; }
    const engine::Services& services() const { return *_services; }
    /// True once the game asked to quit.
    bool quitRequested() const { return _app.quitRequested(); }

    /// Runs one frame that lasted realSeconds.
    void frame(double realSeconds) {
        _ads.advance(realSeconds);
        _world->frame(realSeconds);  // ends with the preferences' commit
        retryFailedWrites();
    }
    /// Going to the background or back: the components' hooks, then the stores are written.
    void notifyBackground(bool background);
    /// The closing step: components are told and the stores flushed.
    void close();

  private:
    /// The save and notifications files are retried whenever the preferences commit, so that a
    /// write that met a full disk is not left until their next change.
    void retryFailedWrites();

    engine::Log& _log;
    std::unique_ptr<engine::FolderLock> _folderLock;  // released after the stores are flushed
    std::unique_ptr<engine::Preferences> _prefs;
    std::unique_ptr<engine::JsonSaveFile> _saveFile;
    std::unique_ptr<engine::FileNotifications> _notifications;
    engine::Time _time;
    engine::Random _random;
    engine::Application _app;
    engine::audio::AudioDevice _audio;
    engine::DataFolder _files;
    engine::i18n::Localization _localization;
    engine::LocalAdNetwork _ads;
    engine::ComponentRegistry _registry;
    std::unique_ptr<engine::Services> _services;
    std::unique_ptr<engine::WorldRuntime> _world;
    bool _closed = false;
};

class Driver;

/// Runs the game without a window for the frames the options ask for, with the driver (if any)
/// playing; returns the exit code.
int runHeadless(const RunOptions& options, engine::Log& log, Driver* driver);
