#include "engine/files/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<std::string> DataFolder::read(std::string_view name, std::string& error) const {
    if (!isPlainDataName(name)) {
        error = "the data file name \"" + std::string(name) + "\" is not a plain relative name";
        return std::nullopt;
    }
    const std::filesystem::path path = _root / name;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "the data file " + path.string() + " is a folder";
        return std::nullopt;
    }
    // One read of the whole file: the size first, then a single block.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot read the data file " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the data file " + path.string();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
