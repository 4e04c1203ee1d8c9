#include "engine/i18n/Localization.h"

#include <fstream>
#include <iterator>

namespace engine::i18n {
namespace {

// A code names a file in one folder: letters, digits, "_" and "-" only, so no path escapes it.
bool isPlainCode(std::string_view code) {
    if (code.empty()) return false;
    for (char c : code) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

bool Localization::load(const std::filesystem::path& dataDir, std::string_view code) {
    _code = std::string(code);
    _table.clear();
    if (!isPlainCode(code)) {
        _log.error("Language code [" + _code + "] is not a plain name; no texts loaded");
        return false;
    }
    std::filesystem::path path = dataDir / "Languages" / (_code + ".txt");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        _log.error("Language file " + path.string() + " cannot be read; no texts loaded");
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not part of a key.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view content = text;
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());

    std::vector<std::string> duplicates;
    _table = parseLanguageFile(content, &duplicates);
    for (const auto& key : duplicates) {
        _log.warning("Language file " + path.string() + " repeats the key [" + key +
                     "]; its first text is kept");
    }
    return true;
}

const std::string& Localization::text(const std::string& key) const {
    static const std::string kNoText;
    auto found = _table.find(key);
    if (found != _table.end()) return found->second;
    _log.error("There is no key with name: [" + key + "] in your text files");
    return kNoText;
}

}  // namespace engine::i18n
