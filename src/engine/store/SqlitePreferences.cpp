#include "engine/store/SqlitePreferences.h"

#include <cstdint>
#include <fstream>

#include "engine/files/RegularFile.h"
#include "engine/store/KeepAside.h"
#include "engine/store/StoreAccess.h"
#include "engine/store/Utf8.h"
#include "engine/store/WriteAheadLog.h"
#include "platform/Compat.h"

namespace engine {
namespace {

// SQLite's companions of a database file. They move aside with it: left behind, a log would be
// deleted or applied to the new file.
const std::vector<std::string> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Equal in type and bits, so that -0.0 replaces 0.0 and a NaN is written like any other value.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* real = std::get_if<float>(&a))
        return compat::bit_cast<std::uint32_t>(*real) ==
               compat::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// SQLite deletes the write-ahead log of an empty or missing database file when it opens it (and
// of one too short to hold its 100-byte header), and with the log every session it holds. Such
// a pair is kept aside like an unreadable file; the problem text says why, and a missing file is
// made (empty) so that the pair can move together.
std::optional<std::string> orphanedLog(const std::filesystem::path& file) {
    constexpr std::uintmax_t kDatabaseHeaderBytes = 100;
    namespace fs = std::filesystem;
    std::error_code error;
    const std::uintmax_t logSize = fs::file_size(file.native() + "-wal", error);
    if (error || logSize == 0) return std::nullopt;
    const fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found)
        std::ofstream(file, std::ios::binary);
    else if (!fs::is_regular_file(status) || fs::file_size(file, error) >= kDatabaseHeaderBytes)
        return std::nullopt;  // a file with pages, or something SQLite's own checks will name
    const std::uintmax_t fileSize = fs::file_size(file, error);
    return (fileSize == 0 ? std::string("it is empty")
                          : "it holds only " + std::to_string(fileSize) + " bytes") +
           " but its write-ahead log holds " + std::to_string(logSize) + " bytes";
}

template <typename Map, typename Value>
void assign(Map& map, std::string_view key, Value&& value) {
    if (auto found = map.find(key); found != map.end())
        found->second = std::forward<Value>(value);
    else
        map.emplace(std::string(key), std::forward<Value>(value));
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path path, Log& log, StoreSharing sharing)
    : _path(std::move(path)), _log(log), _sharing(sharing) {
    throwUnlessRegularFile(_path, "preferences file");
    throwOnPermissionProblem(_path, "preferences file");
    for (const auto& suffix : kCompanionSuffixes) {
        throwUnlessRegularFile(_path.native() + suffix, "preferences file");
        throwOnPermissionProblem(_path.native() + suffix, "preferences file");
    }
    _values = openFile();
}

SqlitePreferences::~SqlitePreferences() { commit(); }

// Sets _database to the file at _path and gives its values, keeping an unreadable file aside
// first. Throws StoreAccessError when no file can be used.
PrefMap SqlitePreferences::openFile() {
    // A folder that cannot be made shows up as a file that cannot be opened.
    std::error_code ignored;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ignored);

    // Beside a running game its log is being written: only the game itself judges it.
    if (_sharing == StoreSharing::Alone) {
        if (std::optional<std::string> problem = orphanedLog(_path))
            return keepAsideAndStartEmpty(*problem);
        if (std::optional<std::string> problem = damagedLogProblem(_path))
            return keepAsideAndStartEmpty(*problem);
    }
    PrefsOpenResult opened = PrefsDatabase::open(_path, kMaxValueBytes);
    if (opened.database) {
        _database = std::move(opened.database);
        return std::move(opened.values);
    }
    if (!opened.fileIsUnreadable || _sharing != StoreSharing::Alone ||
        std::filesystem::symlink_status(_path, ignored).type() ==
            std::filesystem::file_type::not_found)
        throw refusedStoreFile(_path, "preferences file", opened.problem);
    return keepAsideAndStartEmpty(opened.problem);
}

PrefMap SqlitePreferences::keepAsideAndStartEmpty(const std::string& problem) {
    const std::string keptAs = keepUnreadableAside(_path, "preferences file " + _path.string(),
                                                   problem, kCompanionSuffixes);
    PrefsOpenResult fresh = PrefsDatabase::open(_path, kMaxValueBytes);
    if (!fresh.database)
        throw StoreAccessError(keptAs + " but cannot create a new one: " + fresh.problem);
    _database = std::move(fresh.database);
    _log.error(keptAs + " and started with empty preferences");
    return {};
}

int SqlitePreferences::getInt(std::string_view key, int fallback) const {
    auto found = _values.find(key);
    const int* value = found == _values.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float SqlitePreferences::getFloat(std::string_view key, float fallback) const {
    auto found = _values.find(key);
    const float* value = found == _values.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string SqlitePreferences::getString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(key);
    const std::string* value =
        found == _values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

std::optional<PrefValue> SqlitePreferences::get(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

void SqlitePreferences::setInt(std::string_view key, int value) { set(key, value); }

void SqlitePreferences::setFloat(std::string_view key, float value) { set(key, value); }

void SqlitePreferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void SqlitePreferences::set(std::string_view key, PrefValue value) {
    // The game writes some keys every frame with the value they already hold; those need no commit.
    auto found = _values.find(key);
    if (found != _values.end() && sameValue(found->second, value)) return;
    // The save file cannot hold such text either; the two stores accept the same values.
    const std::string* text = std::get_if<std::string>(&value);
    if ((found == _values.end() && !isValidUtf8(key)) || (text && !isValidUtf8(*text))) {
        _log.error("Cannot store a preference in " + _path.string() +
                   ": a key or text is not valid UTF-8");
        return;
    }
    if (key.size() > kMaxValueBytes || (text && text->size() > kMaxValueBytes)) {
        _log.error("Cannot store a preference in " + _path.string() +
                   ": a key or text is longer than " + sizeText(kMaxValueBytes));
        return;
    }
    assign(_changes.keys, key, std::optional<PrefValue>(value));
    assign(_values, key, std::move(value));
}

bool SqlitePreferences::hasKey(std::string_view key) const { return _values.contains(key); }

void SqlitePreferences::deleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    assign(_changes.keys, key, std::optional<PrefValue>());
}

void SqlitePreferences::deleteAll() {
    _values.clear();
    _changes.keys.clear();
    _changes.deleteAllFirst = true;
}

std::vector<PrefEntry> SqlitePreferences::entries() const {
    std::vector<PrefEntry> all;
    all.reserve(_values.size());
    for (const auto& [key, value] : _values) all.push_back({key, value});
    return all;
}

void SqlitePreferences::commit() {
    if (_changes.empty()) return;
    if (!_database) return reportCommitFailure("no preferences file is open");

    // SQLite goes on writing to a file that was deleted while open, and those writes would be lost
    // silently. Start a new file at the path and write every value into it.
    if (_database->hasMoved()) {
        _log.error("The preferences file " + _path.string() +
                   " was removed or replaced while in use; writing all preferences to it again");
        _database.reset();
        try {
            openFile();
        } catch (const StoreAccessError& e) {
            return reportCommitFailure(e.what());
        }
        _changes.deleteAllFirst = true;
        _changes.keys.clear();
        for (const auto& [key, value] : _values) _changes.keys.emplace(key, value);
        if (!_database) return reportCommitFailure("no preferences file is open");
    }

    if (std::optional<std::string> error = _database->write(_changes))
        return reportCommitFailure(*error);
    _changes = {};
    if (_commitFailing) _log.info("Saved the preferences to " + _path.string() + " again");
    _commitFailing = false;
}

void SqlitePreferences::reportCommitFailure(const std::string& why) {
    // The frame loop commits every frame: one line per failure streak keeps the log readable.
    if (!_commitFailing) {
        _log.error("Cannot save the preferences to " + _path.string() + ": " + why +
                   "; the changes are kept for the next try");
    }
    _commitFailing = true;
}

}  // namespace engine
