/*
 * Splits the text into lines without copying them, and copies only the keys and values that enter
 * the table. Line breaks are unescaped after the split, so an escaped break cannot end an entry.
 */
#include "engine/i18n/LanguageFile.h"

namespace engine::i18n {
namespace {

// Values write a line break as the two characters backslash and n.
std::string unescapeLineBreaks(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The bounds check keeps a lone backslash at the end of the value as it is.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += value[i];
        }
    }
    return result;
}

}  // namespace

TextTable parseLanguageFile(std::string_view text, std::vector<std::string>* duplicateKeys) {
    TextTable table;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos) continue;
        // try_emplace leaves an existing entry alone; a key found three times is reported twice.
        auto [entry, added] = table.try_emplace(std::string(line.substr(0, equals)),
                                                unescapeLineBreaks(line.substr(equals + 1)));
        if (!added && duplicateKeys) duplicateKeys->push_back(entry->first);
    }
    return table;
}

}  // namespace engine::i18n
