#include "app/script/ScriptFile.h"

#include <stdexcept>

#include "engine/files/RegularFile.h"

std::string readScriptFile(const std::string& path) {
    // Only a regular file is read: a folder reads as nothing, a FIFO or /dev/zero forever.
    engine::FileRead file = engine::readRegularFile(path, kMaxScriptBytes, engine::Links::Follow);
    if (!file.read())
        throw std::runtime_error("cannot read the script " + path + ": " + file.problem);
    return std::move(file.bytes);
}
