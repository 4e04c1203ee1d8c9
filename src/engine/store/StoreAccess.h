#pragma once
// Telling a store file the player's account may not read from a damaged one. A damaged file is
// kept aside and the game starts fresh; a file refused by its permissions must stay where it is,
// or the player's progress would seem lost until the permissions were fixed.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

/// A store file that cannot be read because of its (or its folder's) permissions. The message is
/// one line naming the file and the reason.
class StoreAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws StoreAccessError when file cannot be opened for reading because of its permissions or
/// its folder's; what names the store ("save file", "preferences file"). A missing file, or any
/// other failure, is left to the store's own checks.
void throwOnPermissionProblem(const std::filesystem::path& file, const std::string& what);

}  // namespace engine
