#include "engine/store/JsonSaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/store/AtomicWrite.h"
#include "engine/store/KeepAside.h"
#include "engine/store/StoreAccess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The file's bytes, or nothing with problem set.
std::optional<std::string> readWholeFile(const fs::path& path, std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        problem = std::string("it cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, count);
    const bool failed = std::ferror(file);
    if (failed) problem = std::string("it cannot be read: ") + std::strerror(errno);
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

}  // namespace

JsonSaveFile::JsonSaveFile(fs::path path, Log& log) : _path(std::move(path)), _log(log) {
    loadFile();
}

void JsonSaveFile::loadFile() {
    std::error_code error;
    if (fs::symlink_status(_path, error).type() == fs::file_type::not_found) return;
    throwOnPermissionProblem(_path, "save file");

    std::string problem;
    if (std::optional<std::string> text = readWholeFile(_path, problem)) {
        if (std::optional<SaveMap> values = parseSaveText(*text, problem)) {
            _values = std::move(*values);
            return;
        }
    }

    const std::string file = "save file " + _path.string();
    if (std::optional<fs::path> aside = keepAside(_path, error)) {
        _log.error("The " + file + " is unreadable (" + problem + "); kept it as " +
                   aside->string() + " and started without saved values");
        return;
    }
    _leaveFileAlone = true;
    _log.error("The " + file + " is unreadable (" + problem + ") and cannot be moved aside (" +
               error.message() + "); it is left as it is and nothing will be saved");
}

bool JsonSaveFile::keyExists(std::string_view key) const { return _values.contains(key); }

std::optional<SaveValue> JsonSaveFile::load(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

void JsonSaveFile::save(std::string_view key, const SaveValue& value) {
    // Build the new contents aside so that a value JSON cannot hold changes nothing.
    SaveMap next = _values;
    next.insert_or_assign(std::string(key), value);
    std::string problem;
    std::optional<std::string> text = saveText(next, problem);
    if (!text) {
        _log.error("Cannot save a value to the save file " + _path.string() + ": " + problem);
        return;
    }
    _values = std::move(next);
    writeFile(*text);
}

void JsonSaveFile::remove(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    std::string problem;
    writeFile(*saveText(_values, problem));  // only valid text was ever accepted
}

bool JsonSaveFile::fileExists() const {
    std::error_code error;
    return fs::exists(_path, error);
}

void JsonSaveFile::deleteFile() {
    _values.clear();
    if (_leaveFileAlone) return;
    std::error_code error;
    fs::remove(_path, error);
    if (error) _log.error("Cannot delete the save file " + _path.string() + ": " + error.message());
}

std::vector<SaveEntry> JsonSaveFile::entries() const {
    std::vector<SaveEntry> all;
    all.reserve(_values.size());
    for (const auto& [key, value] : _values) all.push_back({key, value});
    return all;
}

void JsonSaveFile::writeFile(const std::string& text) {
    if (_leaveFileAlone) return;
    // A folder that cannot be made shows up as a file that cannot be written.
    std::error_code ignored;
    if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ignored);
    // The values stay in memory either way, and the next save writes them all. One line per
    // failure streak: a full disk would otherwise report every save.
    if (std::optional<std::string> error = writeFileAtomically(_path, text)) {
        if (!_writeFailing) _log.error("Cannot write the save file: " + *error);
        _writeFailing = true;
        return;
    }
    if (_writeFailing) _log.info("Saved the save file " + _path.string() + " again");
    _writeFailing = false;
}

}  // namespace engine
