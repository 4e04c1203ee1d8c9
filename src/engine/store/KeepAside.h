#pragma once
// Keeping an unreadable store file aside under a new name, so that it is never overwritten.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

/// Renames file to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time of when), adding "-2", "-3"...
/// when a name is taken. Each companion ("<file><suffix>", e.g. "-wal") that exists moves along to
/// "<new name><suffix>". Returns the new path, or nothing with error set when the rename failed or
/// the folder could not be searched for a free name.
std::optional<std::filesystem::path> keepAside(
    const std::filesystem::path& file, std::error_code& error,
    const std::vector<std::string>& companionSuffixes = {}, std::time_t when = std::time(nullptr));

/// keepAside for a store that cannot be read: returns the line to log, "The WHAT is unreadable
/// (PROBLEM); kept it as NEW". Throws StoreAccessError, leaving the file as it is, when it cannot
/// be moved aside.
std::string keepUnreadableAside(const std::filesystem::path& file, const std::string& what,
                                const std::string& problem,
                                const std::vector<std::string>& companionSuffixes = {});

}  // namespace engine
