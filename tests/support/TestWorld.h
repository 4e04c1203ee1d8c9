/*
 * Gives a test a complete set of engine services without touching stored player data: preferences,
 * save file and notifications are maps and vectors the test can read or fill directly. TestWorld
 * owns them next to the real engine services, bundles them all into one Services object and builds
 * the world from that on first use. A test adds its component types, loads a scene through
 * world(), steps it with frames(), then checks the public fields or the recorded log lines.
 */
#pragma once
// A world with in-memory stores and a captured log, for tests that build small fixture scenes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/audio/AudioDevice.h"
#include "engine/files/DataFolder.h"
#include "engine/i18n/Localization.h"
#include "engine/world/EngineComponents.h"
#include "engine/world/WorldRuntime.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SaveFile.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace testing_support {

/// Preferences kept in memory; counts commits.
class MemoryPreferences : public engine::Preferences {
  public:
    int getInt(std::string_view key, int fallback = 0) const override {
        return read<int>(key, fallback);
    }
    float getFloat(std::string_view key, float fallback = 0) const override {
        return read<float>(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback = {}) const override {
        return read<std::string>(key, std::string(fallback));
    }
    std::optional<engine::PrefValue> get(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    // Replaces whatever the key held, its type included: after setInt, getFloat on that key gives
    // its fallback.
    void setInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void setFloat(std::string_view key, float value) override { values[std::string(key)] = value; }
    void setString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }
    bool hasKey(std::string_view key) const override { return values.count(std::string(key)) > 0; }
    void deleteKey(std::string_view key) override { values.erase(std::string(key)); }
    void deleteAll() override { values.clear(); }
    // Sorted by key, since the map is ordered, whatever the order of the writes.
    std::vector<engine::PrefEntry> entries() const override {
        std::vector<engine::PrefEntry> result;
        for (auto& [key, value] : values) result.push_back({key, value});
        return result;
    }
    // Values are visible as soon as they are set, so a commit changes nothing but the count, which
    // tells a test whether the code asked for one.
    void commit() override { ++commits; }

    std::map<std::string, engine::PrefValue> values;
    int commits = 0;

  private:
    // Shared by the typed getters. The stored type must match exactly, with no conversion: an int
    // 3 read as a float gives the fallback, just as a missing key does.
    template <class T>
    T read(std::string_view key, T fallback) const {
        auto it = values.find(std::string(key));
        if (it == values.end()) return fallback;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }
};

/// A save file kept in memory.
class MemorySaveFile : public engine::SaveFile {
  public:
    bool keyExists(std::string_view key) const override {
        return values.count(std::string(key)) > 0;
    }
    std::optional<engine::SaveValue> load(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void save(std::string_view key, const engine::SaveValue& value) override {
        values[std::string(key)] = value;
        // The file comes into being with the first save. Removing its last key leaves it existing
        // but empty; deleteFile() is what clears the flag.
        exists = true;
    }
    void remove(std::string_view key) override { values.erase(std::string(key)); }
    bool fileExists() const override { return exists; }
    void deleteFile() override {
        values.clear();
        exists = false;
    }
    std::vector<engine::SaveEntry> entries() const override {
        std::vector<engine::SaveEntry> result;
        for (auto& [key, value] : values) result.push_back({key, value});
        return result;
    }

    std::map<std::string, engine::SaveValue> values;
    // Kept apart from values, so a test that fills the map directly must set this too if
    // fileExists() matters.
    bool exists = false;
};

/// Local notifications kept in memory.
class MemoryNotifications : public engine::Notifications {
  public:
    struct Scheduled {
        std::string channelId;
        engine::LocalNotification notification;
    };
    void registerChannel(const engine::NotificationChannel& channel) override {
        channels[channel.id] = channel;
    }
    // Drops what was scheduled but keeps the registered channels.
    void cancelAll() override {
        scheduled.clear();
        ++cancels;
    }
    void scheduleNotification(const engine::LocalNotification& notification,
                              std::string_view channelId) override {
        // The channel id is copied, as the view may not outlive the call. It is not checked
        // against channels.
        scheduled.push_back({std::string(channelId), notification});
    }

    std::map<std::string, engine::NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    int cancels = 0;
};

/// Services and a world for one test. Add component types to `registry` before loading scenes.
struct TestWorld {
    TestWorld() {
        engine::registerEngineComponents(registry);
        log.setEchoToStderr(false);
        // Opened before the sink is added, so anything logged while opening is not in lines.
        audio.open();
        // The sink holds this, so the object must stay at the address where it was built.
        log.addSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
    }

    // Built on the first call rather than in the constructor, which leaves the test time to extend
    // the registry and prepare the stores.
    engine::WorldRuntime& world() {
        if (!_world) _world = std::make_unique<engine::WorldRuntime>(services, registry);
        return *_world;
    }
    /// Runs frames of 1/60 s.
    void frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) {
            // Ads move on before the world does, by the same time step, so an ad that ends in this
            // step has ended when the frame runs.
            ads.advance(seconds);
            world().frame(seconds);
        }
    }
    bool logged(std::string_view text) const {
        // Compares whole lines; part of a message does not match.
        for (auto& line : lines)
            if (line == text) return true;
        return false;
    }

    engine::Log log;
    // Declared before the services that log, so it is destroyed after them and can still take a
    // line they write while closing.
    std::vector<std::string> lines;
    MemoryPreferences prefs;
    MemorySaveFile saveFile;
    engine::Time time;
    engine::Random random{7};
    engine::Application app;
    engine::audio::AudioDevice audio{log, engine::audio::AudioOutput::Silent};
    engine::i18n::Localization localization{log};
    engine::ComponentRegistry registry;
    engine::LocalAdNetwork ads{log, engine::AdOutcome::Finish};
    engine::DataFolder files{RESTAURANT_DATA_DIR};
    MemoryNotifications notifications;
    // Declared after everything it is given, because members are constructed in declaration order.
    engine::Services services{log,   prefs,        saveFile, time,  random,       app,
                              audio, localization, ads,      files, notifications};

  private:
    // Last member, so the world is destroyed first, while the services and registry it was built
    // from still exist.
    std::unique_ptr<engine::WorldRuntime> _world;
};

}  // namespace testing_support
