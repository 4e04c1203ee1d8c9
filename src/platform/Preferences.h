#pragma once
// The preference store: typed values (32-bit int, float, string) by key, kept on disk.
// Writes are visible at once to reads; they reach the disk when commit() runs, which the
// frame loop calls at the end of every frame and at once on going to the background or closing.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

/// "int", "float" or "string".
inline std::string_view prefTypeName(const PrefValue& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class Preferences {
  public:
    virtual ~Preferences() = default;

    /// The stored int, or fallback when the key is missing or holds another type.
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    /// The stored float, or fallback when the key is missing or holds another type.
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    /// The stored string, or fallback when the key is missing or holds another type.
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
    /// The stored value of any type.
    virtual std::optional<PrefValue> get(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    /// Every key with its value, sorted by key.
    virtual std::vector<PrefEntry> entries() const = 0;

    /// Writes every change since the last commit to disk in one transaction.
    virtual void commit() = 0;
};

}  // namespace engine
