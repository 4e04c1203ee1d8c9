#pragma once
// The texts of the current language, read from data/Languages/<code>.txt, looked up by key.

#include <string>
#include <string_view>

#include "engine/i18n/LanguageFile.h"
#include "platform/FileService.h"
#include "platform/Log.h"

namespace engine::i18n {

class Localization {
  public:
    static constexpr std::string_view kDefaultLanguage = "pt";

    /// The log receives missing files and missing keys; it must outlive this object.
    explicit Localization(Log& log) : _log(log) {}

    /// Replaces the table with the data file Languages/<code>.txt. A missing or unreadable file,
    /// or a code that is not a plain name, logs an error and leaves the table empty; returns false
    /// then.
    bool load(const FileService& files, std::string_view code);

    /// The text of key; a missing key logs "There is no key with name: [key] in your text files"
    /// as an error and gives "".
    const std::string& text(const std::string& key) const;

    /// True when the table holds key (no log line).
    bool has(const std::string& key) const { return _table.contains(key); }
    /// The code of the last load, successful or not ("" before the first).
    const std::string& languageCode() const { return _code; }
    /// Every entry of the current language.
    const TextTable& table() const { return _table; }

  private:
    Log& _log;
    std::string _code;
    TextTable _table;
};

}  // namespace engine::i18n
