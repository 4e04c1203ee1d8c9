#include "engine/world/FieldOverride.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

std::optional<FieldOverride> FieldOverride::parse(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view target = text.substr(0, equals);
    const auto fieldDot = target.rfind('.');
    if (fieldDot == std::string_view::npos || fieldDot == 0) return std::nullopt;
    const auto componentDot = target.rfind('.', fieldDot - 1);
    if (componentDot == std::string_view::npos || componentDot == 0) return std::nullopt;
    FieldOverride o{std::string(target.substr(0, componentDot)),
                    std::string(target.substr(componentDot + 1, fieldDot - componentDot - 1)),
                    std::string(target.substr(fieldDot + 1)), std::string(text.substr(equals + 1))};
    if (o.component.empty() || o.field.empty()) return std::nullopt;
    return o;
}

namespace {

// How deep lists and records nest in JSON text, counted without parsing (brackets inside quoted
// texts do not count), so that a hostile value is refused before any recursive step sees it.
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<std::string> FieldOverride::valueProblem() const {
    if (nestingDepth(value) > kMaxValueDepth)
        return "the value nests lists or records deeper than " + std::to_string(kMaxValueDepth) +
               " levels";
    try {
        (void)nlohmann::json(value).dump();  // the library checks the encoding as it writes a text
    } catch (const nlohmann::json::type_error&) {
        return std::string("the value is not valid UTF-8");
    }
    return std::nullopt;
}

}  // namespace engine
