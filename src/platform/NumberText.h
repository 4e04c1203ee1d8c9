#pragma once
// Numbers to and from text the way std::from_chars and std::to_chars do, for every C++ library
// the game builds with: the one of the web's emscripten and of an Android toolchain (libc++) has
// them only for integers. Integers go to the standard functions; floating point reads through
// strtof/strtod and writes the shortest text that reads back, both in the "C" locale the game never
// leaves.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace numbers {

/// strtof, strtod or strtold, so a float rounds once, from the text.
template <class T>
T readFloat(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else if constexpr (std::is_same_v<T, double>)
        return std::strtod(text, end);
    else
        return std::strtold(text, end);
}

/// Reads a number at the start of [first, last) as std::from_chars does: no leading spaces or
/// '+', no hexadecimal; ptr ends where the number does.
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, value);
    } else {
        const std::string_view view(first, static_cast<std::size_t>(last - first));
        const std::string text(view.substr(0, view.find_first_of("xX")));  // "0x1" reads as 0
        const char lead = text.empty() ? ' ' : text[text.front() == '-' ? 1 : 0];
        if (lead == ' ' || lead == '+' || lead == '-' ||
            std::isspace(static_cast<unsigned char>(lead)))
            return {first, std::errc::invalid_argument};
        char* end = nullptr;
        errno = 0;
        const T read = readFloat<T>(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* ptr = first + (end - text.c_str());
        if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
        value = read;
        return {ptr, std::errc()};
    }
}

/// The shortest text that reads back as value: fixed or scientific, whichever is shorter (fixed
/// on a tie), as std::to_chars writes it.
template <class T>
std::string shortestText(T value) {
    static_assert(std::is_floating_point_v<T>);
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    auto readsBack = [value](const char* text) { return readFloat<T>(text, nullptr) == value; };
    char scientific[64];
    for (int digits = 0; digits < 40; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits, static_cast<double>(value));
        if (readsBack(scientific)) break;
    }
    char fixed[400];
    for (int digits = 0; digits < 60; ++digits) {
        std::snprintf(fixed, sizeof fixed, "%.*f", digits, static_cast<double>(value));
        if (readsBack(fixed))
            return std::string_view(fixed).size() <= std::string_view(scientific).size()
                       ? fixed
                       : scientific;
    }
    return scientific;
}

}  // namespace numbers
