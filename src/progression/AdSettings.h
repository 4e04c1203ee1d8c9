#pragma once
// The advertising network's game identifier, a setting of the game's data ("adGameId" in
// data/settings.json), so that a build for another store account changes data, not code.

#include <string>

namespace engine {
struct Services;
}

/// The identifier, read once per data folder; empty (and one error line) when the setting is missing.
const std::string& adGameId(const engine::Services& services);
