#pragma once
// The SQLite file behind the preference store. One table:
//   prefs(key TEXT PRIMARY KEY, type TEXT, value)
// where type is "int", "float" or "string" and value holds an INTEGER, a REAL or TEXT.
// A NaN float is stored as NULL, since SQLite turns NaN into NULL anyway.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// Changes not yet on disk: an optional wipe first, then per key a new value or (nullopt) a
/// removal.
struct PrefChanges {
    bool deleteAllFirst = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> keys;

    bool empty() const { return !deleteAllFirst && keys.empty(); }
};

class PrefsDatabase;

/// What opening a preferences file gave: the open database and its values, or why it failed.
struct PrefsOpenResult {
    std::unique_ptr<PrefsDatabase> database;  // null when the file cannot be used
    PrefMap values;
    std::string problem;            // why, when database is null
    bool fileIsUnreadable = false;  // the file itself is bad (not merely locked or out of memory)
};

class PrefsDatabase {
  public:
    /// Opens the file at path (creating it when missing; never through a symbolic link), checks it
    /// and reads every value. A key or text longer than maxValueBytes makes the file unreadable;
    /// a file that can only be read cannot be used.
    static PrefsOpenResult open(const std::filesystem::path& path, std::size_t maxValueBytes);

    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    /// Writes changes in one transaction; an error text when it failed, and then nothing was
    /// written. A failed write is tried once more after moving the write-ahead log into the file.
    std::optional<std::string> write(const PrefChanges& changes);

    /// True when the path no longer leads to the open file (it was removed, renamed or replaced).
    bool hasMoved() const;

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit PrefsDatabase(sqlite3* db);
    int prepareStatements();  // an SQLite result code
    std::optional<std::string> writeOnce(const PrefChanges& changes);
    bool run(const Statement& statement);
    bool store(const std::string& key, const PrefValue& value);
    bool remove(const std::string& key);

    std::unique_ptr<sqlite3, DatabaseCloser> _db;  // declared first so it closes last
    Statement _begin, _commit, _rollback, _store, _remove, _removeAll;
};

}  // namespace engine
