#include "engine/files/DataFolder.h"

#include "engine/files/RegularFile.h"

namespace engine {

std::optional<std::string> DataFolder::read(std::string_view name, std::string& error) const {
    if (!isPlainDataName(name)) {
        error = "the data file name \"" + std::string(name) + "\" is not a plain relative name";
        return std::nullopt;
    }
    const std::filesystem::path path = _root / name;
    // The build's data folder is made of links to the sources, so links are followed here.
    FileRead file = readRegularFile(path, kMaxFileBytes, Links::Follow);
    if (!file.read()) {
        error = "cannot read the data file " + path.string() + ": " + file.problem;
        return std::nullopt;
    }
    return std::move(file.bytes);
}

}  // namespace engine
