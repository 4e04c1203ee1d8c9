#pragma once
// The language the device is set to, as a two-letter code: the one call a platform replaces
// (the web build answers with the browser's language).

#include <string>
#include <string_view>

namespace engine {

/// The device's language code ("en", "es"...), or "" when it names none.
std::string deviceLanguage();

/// The language code of a POSIX locale name: "en_US.UTF-8" and "en" give "en"; "C", "POSIX" and
/// anything that is not letters first give "".
std::string languageOfLocale(std::string_view locale);

}  // namespace engine
