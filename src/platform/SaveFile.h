#pragma once
// The save file: typed values by key in one file, for the game's DataManager.
// Every save replaces the file atomically, so a crash leaves either the old or the new file.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using SaveValue = std::variant<int, float, bool, std::string>;

struct SaveEntry {
    std::string key;
    SaveValue value;
};

class SaveFile {
  public:
    virtual ~SaveFile() = default;

    virtual bool keyExists(std::string_view key) const = 0;
    /// The stored value, or nothing when the file does not hold the key.
    virtual std::optional<SaveValue> load(std::string_view key) const = 0;
    /// Stores value under key (replacing any previous one) and rewrites the file at once.
    virtual void save(std::string_view key, const SaveValue& value) = 0;
    /// Removes one key and rewrites the file; nothing happens when the key is missing.
    virtual void remove(std::string_view key) = 0;
    virtual bool fileExists() const = 0;
    /// Deletes the file and every value; nothing happens when there is no file.
    virtual void deleteFile() = 0;
    /// Every key with its value, sorted by key.
    virtual std::vector<SaveEntry> entries() const = 0;
};

}  // namespace engine
