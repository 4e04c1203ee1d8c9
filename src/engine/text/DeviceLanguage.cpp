#include "engine/text/DeviceLanguage.h"

#include <cstdlib>

namespace engine {

std::string languageOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c < 'a' || c > 'z') break;
        code += c;
    }
    const bool endsThere = code.size() == locale.size() || locale[code.size()] == '_' ||
                           locale[code.size()] == '.' || locale[code.size()] == '@';
    return code.size() >= 2 && code.size() <= 3 && endsThere ? code : "";
}

// On Linux the locale variables in the order the C library reads them for messages.
std::string deviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageOfLocale(value);
    }
    return "";
}

}  // namespace engine
