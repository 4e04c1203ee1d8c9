#include "engine/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <set>

namespace engine {
namespace {

// The prefs command of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 500;

// Codes that mean the file itself cannot be used, as opposed to passing trouble such as a lock.
bool meansUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_TOOBIG;
}

std::string_view columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

// The row's value read as its type column says; nothing when the two disagree.
std::optional<PrefValue> readValue(sqlite3_stmt* row) {
    const std::string_view type = columnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    }
    if (type == "float" && storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    // An integer is accepted too: that is what a hand edit of a float row stores.
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
        return static_cast<float>(value);
    }
    if (type == "string" && storage == SQLITE_TEXT) return std::string(columnText(row, 2));
    return std::nullopt;
}

// Runs a statement that has no parameters and gives the first column of its first row.
int firstText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    text.clear();
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(raw);
        if (code == SQLITE_ROW) text = columnText(raw, 0);
        if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return code;
}

// Why a file cannot be used; unreadable when the file itself is at fault.
struct Problem {
    std::string text;
    bool unreadable;
};
using Check = std::optional<Problem>;

Check sqliteProblem(sqlite3* db, int code) {
    if (code == SQLITE_OK) return std::nullopt;
    return Problem{sqlite3_errmsg(db), meansUnreadable(code)};
}

Check corrupt(std::string text) { return Problem{std::move(text), true}; }

Check checkIntegrity(sqlite3* db) {
    std::string answer;
    if (Check problem = sqliteProblem(db, firstText(db, "PRAGMA quick_check", answer)))
        return problem;
    if (answer == "ok") return std::nullopt;
    // The report spans lines; the log wants one.
    std::replace(answer.begin(), answer.end(), '\n', ' ');
    return corrupt("integrity check failed: " + answer);
}

// Creates the prefs table in an empty file; otherwise checks that it has the columns we use.
Check ensureSchema(sqlite3* db) {
    std::string tables;
    if (Check problem =
            sqliteProblem(db, firstText(db, "SELECT count(*) FROM sqlite_schema", tables)))
        return problem;
    if (tables == "0") {
        return sqliteProblem(db, sqlite3_exec(db,
                                              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                                              "type TEXT NOT NULL, value)",
                                              nullptr, nullptr, nullptr));
    }

    sqlite3_stmt* raw = nullptr;
    std::set<std::string, std::less<>> columns;
    bool keyIsPrimary = false;
    int code = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &raw,
                                  nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
            const std::string_view name = columnText(raw, 0);
            columns.emplace(name);
            if (name == "key" && sqlite3_column_int(raw, 1) == 1) keyIsPrimary = true;
        }
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    Check problem = sqliteProblem(db, code);
    sqlite3_finalize(raw);
    if (problem) return problem;
    if (columns.empty()) return corrupt("it has no prefs table");
    if (!columns.contains("key") || !columns.contains("type") || !columns.contains("value"))
        return corrupt("its prefs table lacks the key, type or value column");
    if (!keyIsPrimary) return corrupt("the key column of its prefs table is not the primary key");
    return std::nullopt;
}

Check readAll(sqlite3* db, std::size_t maxValueBytes, PrefMap& values) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    if (code != SQLITE_OK) return sqliteProblem(db, code);
    Check problem;
    while (!problem && (code = sqlite3_step(raw)) == SQLITE_ROW) {
        const bool keyIsText = sqlite3_column_type(raw, 0) == SQLITE_TEXT;
        if (static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)) > maxValueBytes ||
            static_cast<std::size_t>(sqlite3_column_bytes(raw, 2)) > maxValueBytes) {
            problem =
                corrupt("a key or text is longer than " + std::to_string(maxValueBytes) + " bytes");
            break;
        }
        std::optional<PrefValue> value = readValue(raw);
        if (keyIsText && value) {
            values.emplace(columnText(raw, 0), std::move(*value));
        } else {
            problem = corrupt("the row of key \"" + std::string(columnText(raw, 0)) +
                              "\" holds a value that does not match its type \"" +
                              std::string(columnText(raw, 1)) + "\"");
        }
    }
    if (!problem && code != SQLITE_DONE) problem = sqliteProblem(db, code);
    sqlite3_finalize(raw);
    return problem;
}

// WAL with synchronous=NORMAL: a commit reaches the log without waiting for the disk, and a
// killed process still leaves every committed transaction. Only a power cut may lose the last
// few commits, never the file's consistency.
Check useWriteAheadLog(sqlite3* db) {
    std::string mode;
    if (Check problem = sqliteProblem(db, firstText(db, "PRAGMA journal_mode=WAL", mode)))
        return problem;
    return sqliteProblem(db,
                         sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr));
}

}  // namespace

void PrefsDatabase::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

void PrefsDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : _db(db) {}

PrefsDatabase::~PrefsDatabase() = default;

PrefsOpenResult PrefsDatabase::open(const std::filesystem::path& path, std::size_t maxValueBytes) {
    PrefsOpenResult result;
    sqlite3* raw = nullptr;
    // NOFOLLOW: a link in place of the file would have SQLite write to wherever it leads.
    const int code =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw));  // closes raw on every path

    // Until the file passes its checks, closing must not checkpoint: that would write into a
    // file that is to be kept aside as it is and delete its write-ahead log.
    auto checkpointOnClose = [raw](bool enabled) {
        return sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
    };
    // The checks up to readAll only read (or create the table in an empty file), so a file that
    // turns out not to be ours is kept as it was.
    Check problem = sqliteProblem(raw, code);
    // SQLite opens a file it may not write read-only without a word; the game could save nothing.
    if (!problem && sqlite3_db_readonly(raw, "main") == 1)
        problem = Problem{"it can only be read (a read-only file, folder or disk)", false};
    // Longer values make reading fail rather than fill the memory; the margin leaves room for a
    // whole row (key, type and value) at the limit.
    if (!problem)
        sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, static_cast<int>(2 * maxValueBytes + 1024));
    if (!problem) problem = sqliteProblem(raw, checkpointOnClose(false));
    if (!problem) problem = sqliteProblem(raw, sqlite3_busy_timeout(raw, kBusyTimeoutMs));
    if (!problem) problem = checkIntegrity(raw);
    if (!problem) problem = ensureSchema(raw);
    if (!problem) problem = readAll(raw, maxValueBytes, result.values);
    if (!problem) problem = useWriteAheadLog(raw);
    if (!problem) problem = sqliteProblem(raw, database->prepareStatements());
    if (!problem) problem = sqliteProblem(raw, checkpointOnClose(true));
    if (problem) {
        result.problem = std::move(problem->text);
        result.fileIsUnreadable = problem->unreadable;
        result.values.clear();
        return result;
    }
    result.database = std::move(database);
    return result;
}

int PrefsDatabase::prepareStatements() {
    const std::pair<Statement*, const char*> statements[] = {
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
        {&_store, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&_remove, "DELETE FROM prefs WHERE key = ?1"},
        {&_removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int code =
            sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

std::optional<std::string> PrefsDatabase::write(const PrefChanges& changes) {
    std::optional<std::string> error = writeOnce(changes);
    // SQLite empties the write-ahead log only after a commit that succeeded, so a log that has
    // filled the disk would fail every later commit. Moving it into the file frees its space.
    if (error && sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                           nullptr) == SQLITE_OK)
        error = writeOnce(changes);
    return error;
}

std::optional<std::string> PrefsDatabase::writeOnce(const PrefChanges& changes) {
    bool written = run(_begin) && (!changes.deleteAllFirst || run(_removeAll));
    for (auto it = changes.keys.begin(); written && it != changes.keys.end(); ++it)
        written = it->second ? store(it->first, *it->second) : remove(it->first);
    if (written && run(_commit)) return std::nullopt;

    std::string error = sqlite3_errmsg(_db.get());
    if (!sqlite3_get_autocommit(_db.get())) run(_rollback);
    return error;
}

bool PrefsDatabase::hasMoved() const {
    int moved = 0;
    return sqlite3_file_control(_db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

bool PrefsDatabase::run(const Statement& statement) {
    const int code = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    return code == SQLITE_DONE;
}

bool PrefsDatabase::store(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* statement = _store.get();
    const std::string_view type = prefTypeName(value);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        if (std::isnan(*real))
            sqlite3_bind_null(statement, 3);
        else
            sqlite3_bind_double(statement, 3, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return run(_store);
}

bool PrefsDatabase::remove(const std::string& key) {
    sqlite3_bind_text(_remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return run(_remove);
}

}  // namespace engine
