/*
 * Turns a map of typed values into JSON text and back, refusing a whole input rather than dropping
 * the parts that do not fit. Writing checks each key and string first, then wraps each value in a
 * one-member object naming its type. Reading parses the text, unwraps each entry by that type name
 * and range-checks the numbers. Both directions return nothing on failure and put the reason in
 * the caller's problem string.
 */
#include "engine/store/SaveFormat.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/store/Utf8.h"

namespace engine {
namespace {

using nlohmann::json;

// NaN and the infinities become strings because the JSON library would dump them as null, which
// would not read back as a float.
json floatJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Widening to double is exact, so narrowing the parsed number again gives the same float.
    return static_cast<double>(value);
}

std::optional<float> floatFromJson(const json& number) {
    if (number.is_string()) {
        const auto& text = number.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!number.is_number()) return std::nullopt;
    // Whole numbers pass too, so {"float": 1} reads as 1.0f.
    const double value = number.get<double>();
    // A double such as 1e39 parses fine but lies beyond the float range, so it is refused before
    // the cast.
    if (std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

json entryJson(const SaveValue& value) {
    if (const int* number = std::get_if<int>(&value)) return {{"int", *number}};
    if (const float* real = std::get_if<float>(&value)) return {{"float", floatJson(*real)}};
    if (const bool* flag = std::get_if<bool>(&value)) return {{"bool", *flag}};
    return {{"string", std::get<std::string>(value)}};
}

// The value of one entry such as {"int": 1}; nothing when it has another shape.
std::optional<SaveValue> entryFromJson(const json& entry) {
    // Exactly one member is required: {"int": 1, "float": 2} would leave the type ambiguous.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const json& value = member.value();
    // A number with a fraction part, such as 1.0, is not an integer to the parser, so {"int": 1.0}
    // ends at the final refusal.
    if (type == "int" && value.is_number_integer()) {
        // Both signed and unsigned JSON integers: compare through the matching type.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            // Comparing as unsigned keeps a huge number from wrapping: 18446744073709551615 read
            // as signed would be -1 and pass.
            if (number > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
            return SaveValue(static_cast<int>(number));
        }
        const auto number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) return std::nullopt;
        return SaveValue(static_cast<int>(number));
    }
    if (type == "float") {
        if (std::optional<float> real = floatFromJson(value)) return SaveValue(*real);
        return std::nullopt;
    }
    if (type == "bool" && value.is_boolean()) return SaveValue(value.get<bool>());
    if (type == "string" && value.is_string()) return SaveValue(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> saveText(const SaveMap& values, std::string& problem) {
    // Starting from an object makes an empty map come out as {} and not null, which parseSaveText
    // would refuse.
    json file = json::object();
    for (const auto& [key, value] : values) {
        const std::string* text = std::get_if<std::string>(&value);
        if (!isValidUtf8(key) || (text && !isValidUtf8(*text))) {
            problem = "a key or text is not valid UTF-8";
            return std::nullopt;
        }
        file[key] = entryJson(value);
    }
    return file.dump(2) + "\n";  // cannot throw now: every text is valid UTF-8
}

std::optional<SaveMap> parseSaveText(std::string_view text, std::string& problem) {
    const json file = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (file.is_discarded()) {
        problem = "it is not valid JSON";
        return std::nullopt;
    }
    if (!file.is_object()) {
        problem = "it is not a JSON object";
        return std::nullopt;
    }
    SaveMap values;
    for (const auto& [key, entry] : file.items()) {
        std::optional<SaveValue> value = entryFromJson(entry);
        // One bad entry rejects the whole text, so a caller never receives a partly read map.
        if (!value) {
            problem = "the entry \"" + key + "\" is not one typed value such as {\"int\": 1}";
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

}  // namespace engine
