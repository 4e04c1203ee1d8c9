#include "engine/store/JsonSaveFile.h"

#include "engine/files/RegularFile.h"
#include "engine/store/AtomicWrite.h"
#include "engine/store/KeepAside.h"
#include "engine/store/StoreAccess.h"

namespace engine {

namespace fs = std::filesystem;

JsonSaveFile::JsonSaveFile(fs::path path, Log& log) : _path(std::move(path)), _log(log) {
    loadFile();
}

void JsonSaveFile::loadFile() {
    throwUnlessRegularFile(_path, "save file");
    throwOnPermissionProblem(_path, "save file");

    FileRead file = readRegularFile(_path, kMaxFileBytes, Links::Refuse);
    if (file.outcome == FileRead::Outcome::Missing) return;
    std::string problem = file.problem;
    if (file.read()) {
        if (std::optional<SaveMap> values = parseSaveText(file.bytes, problem)) {
            _values = std::move(*values);
            return;
        }
    }

    _log.error(keepUnreadableAside(_path, "save file " + _path.string(), problem) +
               " and started without saved values");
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
    if (text && text->size() > kMaxFileBytes) {
        text.reset();
        problem = "the file would be larger than " + sizeText(kMaxFileBytes);
    }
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

void JsonSaveFile::retryFailedWrite() {
    std::string problem;
    if (_writeFailing) writeFile(*saveText(_values, problem));  // only valid text was ever accepted
}

void JsonSaveFile::deleteFile() {
    _values.clear();
    _writeFailing = false;  // nothing is left to write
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
    // A folder that cannot be made shows up as a file that cannot be written.
    std::error_code ignored;
    if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ignored);
    // The values stay in memory either way, and the next save or retry writes them all. One line
    // per failure streak: a full disk would otherwise report every frame.
    if (std::optional<std::string> error = writeFileAtomically(_path, text)) {
        if (!_writeFailing) _log.error("Cannot write the save file: " + *error);
        _writeFailing = true;
        return;
    }
    if (_writeFailing) _log.info("Saved the save file " + _path.string() + " again");
    _writeFailing = false;
}

}  // namespace engine
