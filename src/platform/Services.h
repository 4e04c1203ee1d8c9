#pragma once
// The services a world's components reach: passed in, never global, so tests can build
// several isolated worlds.

namespace engine {

namespace audio {
class AudioDevice;
}
namespace i18n {
class Localization;
}
class AdNetwork;
class Application;
class FileService;
class Log;
class Notifications;
class Preferences;
class Random;
class SaveFile;
class Time;

struct Services {
    Log& log;
    Preferences& prefs;
    SaveFile& saveFile;
    Time& time;
    Random& random;
    Application& app;
    audio::AudioDevice& audio;
    i18n::Localization& localization;  // texts of the current language
    AdNetwork& ads;                    // banner, interstitial and rewarded advertisements
    const FileService& files;          // the game's read-only data (scenes, languages, sounds...)
    Notifications& notifications;      // the device's local notifications
};

}  // namespace engine
