/*
 * Loads one language's table through the file service and answers lookups from it. Each load
 * starts by replacing the code and emptying the table, so after a failure the previous language's
 * texts are gone too. Problems go to the log, and lookups still return a usable string.
 */
#include "engine/i18n/Localization.h"

#include <optional>

namespace engine::i18n {
namespace {

// A code names a file in one folder: letters, digits, "_" and "-" only, so no path escapes it.
bool isPlainCode(std::string_view code) {
    // An empty code would otherwise pass the loop and name the file ".txt".
    if (code.empty()) return false;
    for (char c : code) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

bool Localization::load(const FileService& files, std::string_view code) {
    _code = std::string(code);
    _table.clear();
    if (!isPlainCode(code)) {
        _log.error("Language code [" + _code + "] is not a plain name; no texts loaded");
        return false;
    }
    const std::string path = "Languages/" + _code + ".txt";
    std::string error;
    const std::optional<std::string> text = files.read(path, error);
    if (!text) {
        _log.error("Language file " + path + " cannot be read (" + error + "); no texts loaded");
        return false;
    }
    // The file service has its own limit, so the tighter one for language files is applied here,
    // before parsing.
    if (text->size() > kMaxLanguageFileBytes) {
        _log.error("Language file " + path + " is larger than " +
                   std::to_string(kMaxLanguageFileBytes / (1024 * 1024)) + " MiB; no texts loaded");
        return false;
    }
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not part of a key.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view content = *text;
    // Left in place, the mark would become part of the first line's key, or hide the "#" of a
    // comment there.
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());

    std::vector<std::string> duplicates;
    _table = parseLanguageFile(content, &duplicates);
    for (const auto& key : duplicates) {
        _log.warning("Language file " + path + " repeats the key [" + key +
                     "]; its first text is kept");
    }
    return true;
}

const std::string& Localization::text(const std::string& key) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNoText;
    auto found = _table.find(key);
    if (found != _table.end()) return found->second;
    // Nothing remembers a missing key, so each lookup of it logs again.
    _log.error("There is no key with name: [" + key + "] in your text files");
    return kNoText;
}

}  // namespace engine::i18n
