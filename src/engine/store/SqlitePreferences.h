#pragma once
// The preference store in one SQLite file. Reads come from a copy in memory; writes change the
// copy at once and are queued until commit(), which writes them all in one transaction.

#include <filesystem>
#include <memory>

#include "engine/store/PrefsDatabase.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace engine {

/// Whether the store's folder is held by this process (FolderLock) or by a running game beside
/// a reading command. Beside a game, its files are never judged damaged or moved: the game is
/// writing them.
enum class StoreSharing { Alone, BesideRunningGame };

class SqlitePreferences final : public Preferences {
  public:
    /// No key or text longer than this is stored; a longer one in the file makes it unreadable.
    static constexpr std::size_t kMaxValueBytes = 64 * 1024;

    /// Opens the store in the file at path, creating the file and its folder when missing. An
    /// unreadable file (or one whose write-ahead log is damaged before its last commit) is kept
    /// aside under a new name with its log, one error line is logged, and the store starts empty
    /// in a new file. Throws StoreAccessError, leaving every file as it is, for a file that its
    /// permissions keep from being read or that is not a regular file, and when no file can be
    /// used (a read-only folder, a full disk, a damaged file that cannot be moved aside).
    SqlitePreferences(std::filesystem::path path, Log& log,
                      StoreSharing sharing = StoreSharing::Alone);
    /// Commits what is still queued.
    ~SqlitePreferences() override;

    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int getInt(std::string_view key, int fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    std::optional<PrefValue> get(std::string_view key) const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    /// A key or text that is not valid UTF-8, or longer than kMaxValueBytes, is refused with an
    /// error line, as the save file does.
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    std::vector<PrefEntry> entries() const override;

    /// Writes the queued changes in one transaction. On failure it logs an error (once until a
    /// commit succeeds again) and keeps the changes queued for the next call.
    void commit() override;

  private:
    PrefMap openFile();
    PrefMap keepAsideAndStartEmpty(const std::string& problem);
    void set(std::string_view key, PrefValue value);
    void reportCommitFailure(const std::string& why);

    std::filesystem::path _path;
    Log& _log;
    StoreSharing _sharing;
    PrefMap _values;
    PrefChanges _changes;
    std::unique_ptr<PrefsDatabase> _database;  // null when no file could be opened
    bool _commitFailing = false;
};

}  // namespace engine
