#pragma once
// The text of the save file: a JSON object where every key maps to an object with one member
// naming the type, so that an int stays an int and a float a float:
//   {"DailyStreak": {"int": 1}, "Volume": {"float": 0.5}, "Muted": {"bool": false},
//    "Name": {"string": "Ana"}}
// Floats that JSON cannot hold are written as the strings "NaN", "Infinity" and "-Infinity".

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SaveFile.h"

namespace engine {

using SaveMap = std::map<std::string, SaveValue, std::less<>>;

/// The file text for values; nothing, with problem set, when a key or string is not valid UTF-8.
std::optional<std::string> saveText(const SaveMap& values, std::string& problem);

/// The values in a file's text; nothing, with problem set, when the text is not a save file.
std::optional<SaveMap> parseSaveText(std::string_view text, std::string& problem);

}  // namespace engine
