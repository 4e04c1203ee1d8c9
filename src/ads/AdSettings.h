#pragma once
// The advertising network's game identifier, a setting of the game's data ("adGameId" in
// data/settings.json), so that a build for another store account changes data, not code.

#include <string>

namespace engine {
struct Services;
}

inline constexpr const char* kAdSettingsFile = "settings.json";

/// The identifier; empty (and an error line) when the setting is missing. Read when an
/// advertisement is asked for, which is seldom.
std::string adGameId(const engine::Services& services);
