#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A scene value set from outside ("OBJECT.Component.field=VALUE", the --set option): applied to
/// the scene file when it is read, so it holds from the object's creation on. VALUE is JSON (a
/// number, true, "text", [1, 2]) or else a plain text.
struct FieldOverride {
    std::string object;     // name or "Root/Child" path
    std::string component;  // class name
    std::string field;
    std::string value;
    static constexpr int kMaxValueDepth =
        32;  // lists and records inside each other; scene values need few

    /// Splits "OBJECT.Component.field=VALUE"; nullopt when a part is missing.
    static std::optional<FieldOverride> parse(std::string_view text);
    /// Why the value cannot be used (nested too deep, not valid UTF-8); nullopt when it can.
    std::optional<std::string> valueProblem() const;
    std::string target() const { return object + "." + component + "." + field; }
    std::string text() const { return target() + "=" + value; }
};

}  // namespace engine
