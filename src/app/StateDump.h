#pragma once
// The state dump: a JSON picture of a running game for tests and scripts — frame and times,
// every object with its components' fields and agent states, the stores, the last log lines.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
}

nlohmann::json stateDump(const engine::World& world);
/// Writes the dump to path, texts that are not UTF-8 with U+FFFD for their bad bytes; false (and
/// an error line) when the file cannot be written.
bool writeStateDump(const engine::World& world, const std::string& path);
