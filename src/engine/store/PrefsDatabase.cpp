#include "engine/store/PrefsDatabase.h"

#include <sqlite3.h>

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
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN;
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
        return PrefValue(static_cast<int>(value));
    }
    if (type == "float" && storage == SQLITE_NULL)
        return PrefValue(std::numeric_limits<float>::quiet_NaN());
    // An integer is accepted too: that is what a hand edit of a float row stores.
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
        return PrefValue(static_cast<float>(value));
    }
    if (type == "string" && storage == SQLITE_TEXT) return PrefValue(std::string(columnText(row, 2)));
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

// Prepares the file for use: write-ahead log, schema, integrity. Empty when all is well.
std::string setUp(sqlite3* db, int& code) {
    // WAL with synchronous=NORMAL: a commit reaches the log without waiting for the disk, and a
    // killed process still leaves every committed transaction. Only a power cut may lose the
    // last few commits, never the file's consistency.
    std::string answer;
    code = sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (code == SQLITE_OK) code = firstText(db, "PRAGMA journal_mode=WAL", answer);
    if (code == SQLITE_OK) code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = firstText(db, "PRAGMA quick_check", answer);
    if (code != SQLITE_OK) return sqlite3_errmsg(db);
    if (answer != "ok") {
        code = SQLITE_CORRUPT;
        return "integrity check failed: " + answer;
    }

    code = firstText(db, "SELECT count(*) FROM sqlite_schema", answer);
    if (code == SQLITE_OK && answer == "0") {
        code = sqlite3_exec(db,
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                            nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) return sqlite3_errmsg(db);
    return {};
}

// Checks that the prefs table has the columns this store reads and writes. Empty when it does.
std::string checkSchema(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    std::set<std::string, std::less<>> columns;
    bool keyIsPrimary = false;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &raw, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(raw) == SQLITE_ROW) {
            const std::string_view name = columnText(raw, 0);
            columns.emplace(name);
            if (name == "key" && sqlite3_column_int(raw, 1) == 1) keyIsPrimary = true;
        }
    }
    sqlite3_finalize(raw);
    if (columns.empty()) return "it has no prefs table";
    if (!columns.contains("key") || !columns.contains("type") || !columns.contains("value"))
        return "its prefs table lacks the key, type or value column";
    if (!keyIsPrimary) return "the key column of its prefs table is not the primary key";
    return {};
}

// Reads every row into values; empty when all went well. A row whose value does not match its
// type counts as corruption.
std::string readAll(sqlite3* db, PrefMap& values, int& code) {
    sqlite3_stmt* raw = nullptr;
    std::string problem;
    code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
            const bool keyIsText = sqlite3_column_type(raw, 0) == SQLITE_TEXT;
            std::optional<PrefValue> value = readValue(raw);
            if (!keyIsText || !value) {
                code = SQLITE_CORRUPT;
                problem = "the row of key \"" + std::string(columnText(raw, 0)) +
                          "\" holds a value that does not match its type \"" +
                          std::string(columnText(raw, 1)) + "\"";
                break;
            }
            values.emplace(columnText(raw, 0), std::move(*value));
        }
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    if (code != SQLITE_OK && problem.empty()) problem = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return problem;
}

}  // namespace

void PrefsDatabase::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

void PrefsDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : _db(db) {}

PrefsDatabase::~PrefsDatabase() = default;

PrefsOpenResult PrefsDatabase::open(const std::filesystem::path& path) {
    PrefsOpenResult result;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw));  // closes raw on every path
    auto fail = [&](std::string problem, bool unreadable) {
        result.problem = std::move(problem);
        result.fileIsUnreadable = unreadable;
        result.values.clear();
        return std::move(result);
    };
    if (code != SQLITE_OK) return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code), meansUnreadable(code));

    if (std::string problem = setUp(raw, code); !problem.empty())
        return fail(std::move(problem), meansUnreadable(code));
    if (std::string problem = checkSchema(raw); !problem.empty()) return fail(std::move(problem), true);
    if (std::string problem = readAll(raw, result.values, code); !problem.empty())
        return fail(std::move(problem), meansUnreadable(code));
    if (!database->prepareStatements()) return fail(sqlite3_errmsg(raw), false);

    result.database = std::move(database);
    return result;
}

bool PrefsDatabase::prepareStatements() {
    auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code == SQLITE_OK;
    };
    return prepare(_begin, "BEGIN IMMEDIATE") && prepare(_commit, "COMMIT") &&
           prepare(_rollback, "ROLLBACK") &&
           prepare(_store, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)") &&
           prepare(_remove, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(_removeAll, "DELETE FROM prefs");
}

std::optional<std::string> PrefsDatabase::write(const PrefChanges& changes) {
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
        if (std::isnan(*real)) sqlite3_bind_null(statement, 3);
        else sqlite3_bind_double(statement, 3, *real);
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
