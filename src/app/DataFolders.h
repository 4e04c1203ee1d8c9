#pragma once
// Where the game's files are: the read-only game data (scenes, languages, sounds) and the
// player's own folder with the preference store and the save file.

#include <string>

/// The game's data folder: the folder named by $RESTAURANT_DATA when set, else "data" beside
/// the executable (the build tree links it to the sources), else "../share/restaurant/data"
/// from it (installed). Throws std::runtime_error with a one-line reason when none holds data.
std::string gameDataDir();
/// The player's folder: dataDir when given, else the platform's per-user folder for the game.
/// Creates it when missing; throws std::runtime_error with a one-line reason when it cannot.
std::string userDataDir(const std::string& dataDir);

inline constexpr const char* kGameName = "restaurant";
inline constexpr const char* kDataDirVariable = "RESTAURANT_DATA";
inline constexpr const char* kPrefsFileName = "prefs.sqlite";
inline constexpr const char* kSaveFileName = "save.json";
inline constexpr const char* kNotificationsFileName = "notifications.json";
