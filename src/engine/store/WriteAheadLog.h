#pragma once
// Checking the preference store's write-ahead log ("-wal") before SQLite opens it. SQLite replays
// the log's frames up to the first one that fails its checksum and silently drops the rest, so a
// log damaged in the middle would load an older state as if nothing had happened. A crash only
// ever leaves a torn tail after the last commit, which SQLite rightly drops.
//
// The log's format is SQLite's documented WAL format: a 32-byte header (magic, version, page
// size, salts, checksum), then frames of a 24-byte header (page number, database size on a commit
// frame, the salts, a checksum running over every frame so far) and one page. Its index ("-shm")
// records how many frames were committed; when it is there it tells an emptied or shortened log.
// A log that merely ends inside a frame is no sign of damage: a crash or a full disk leaves one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why the write-ahead log of the database file would lose committed transactions, or nothing
/// when it is sound, absent, or torn only after its last commit.
std::optional<std::string> damagedLogProblem(const std::filesystem::path& database);

/// The same check over the bytes of the log and of its index (either may be empty).
std::optional<std::string> checkWriteAheadLog(std::string_view log, std::string_view index);

}  // namespace engine
