#pragma once
// The language file format: one "key=value" entry per line.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::i18n {

using TextTable = std::unordered_map<std::string, std::string>;

/// A language's texts take a few KiB; a larger file is refused rather than loaded.
inline constexpr std::size_t kMaxLanguageFileBytes = 1024 * 1024;

/// Parses a language file: lines end in LF or CR LF; a line holding "=" that does not begin
/// with "#" is an entry whose key is the text before the first "=" and whose value is the rest
/// of the line, with every backslash-n pair turned into a line break. Nothing is trimmed; every
/// other line is ignored. A repeated key keeps its first value; when duplicateKeys is given,
/// each repeated key is appended to it.
TextTable parseLanguageFile(std::string_view text,
                            std::vector<std::string>* duplicateKeys = nullptr);

}  // namespace engine::i18n
