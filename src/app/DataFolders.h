#pragma once
// Where the game's files are: the read-only game data (scenes, languages, sounds) and the
// player's own folder with the preference store and the save file.

#include <string>

/// The game's data folder: "data" beside the executable when present, else the source tree's.
std::string gameDataDir();
/// The player's folder: dataDir when given, else the platform's per-user folder for the game.
/// Creates it when missing; throws std::runtime_error with a one-line reason when it cannot.
std::string userDataDir(const std::string& dataDir);

inline constexpr const char* kPrefsFileName = "prefs.sqlite";
inline constexpr const char* kSaveFileName = "save.json";
