#pragma once
// Where the game's read-only data comes from (scenes, models, textures, sounds, fonts, language
// files): a folder on a desktop, the package's assets on a phone. Readers ask it for a file by
// name instead of opening paths, so every platform serves the same names.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileService {
  public:
    virtual ~FileService() = default;

    /// The whole file `name`, e.g. "scenes/Restaurant.json". Nothing, with a sentence naming
    /// the file and the cause in `error`, when the name is not plain (see isPlainDataName) or
    /// the file cannot be read.
    virtual std::optional<std::string> read(std::string_view name, std::string& error) const = 0;
};

/// True for a relative name of folders and a file joined by '/', none of them empty, "." or
/// "..", without '\\' or NUL: a name that cannot reach outside the data.
inline bool isPlainDataName(std::string_view name) {
    if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return false;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == name.size()) return true;
        start = end + 1;
    }
}

}  // namespace engine
