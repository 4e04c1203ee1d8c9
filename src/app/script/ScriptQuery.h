#pragma once
// Reading a script PATH in a running game and checking a condition against it.

#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptParser.h"

namespace engine {
class World;
}

/// What a PATH read: a value, or the reason there is none.
struct Reading {
    std::optional<ScriptValue> value;
    std::string missing;  // e.g. "no preference \"Dinheiro\"" when value is empty
};

/// Reads a PATH other than log: a stored key, a count, a reflected field or a state name.
Reading readPath(const ScriptPath& path, engine::World& world);

struct CheckResult {
    bool holds = false;
    std::string found;  // what was found, as the failure line shows it
};

/// Checks a condition now; logLines are the log's lines so far, for `log contains`.
CheckResult check(const Condition& condition, engine::World& world,
                  const std::vector<std::string>& logLines);

/// A value as a failure line shows it: numbers plainly, texts quoted.
std::string describe(const ScriptValue& value);
