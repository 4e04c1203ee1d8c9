#pragma once
// Telling a store file that cannot be used as it is from a damaged one. A damaged file is kept
// aside and the game starts fresh; a file refused by its permissions, something that is not a
// regular file (a link to elsewhere, a FIFO), or a folder where nothing can be written must stay
// as it is, and the game stops: carrying on would seem to lose the player's progress, or write
// through a link to a file outside the folder.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

/// A store that cannot be used as it is: a file its (or its folder's) permissions refuse, a
/// path that is not a regular file, or a store that can neither be read nor started afresh. The
/// message is one line naming the file and the reason.
class StoreAccessError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Throws StoreAccessError when file cannot be opened for reading because of its permissions or
/// its folder's; what names the store ("save file", "preferences file"). A missing file, or any
/// other failure, is left to the store's own checks.
void throwOnPermissionProblem(const std::filesystem::path& file, const std::string& what);

/// Throws StoreAccessError when something other than a regular file or a folder stands at file
/// (a symbolic link, a FIFO, a device, a socket); a missing file is fine, and a folder is left to
/// the store, which keeps it aside like a damaged file.
void throwUnlessRegularFile(const std::filesystem::path& file, const std::string& what);

/// The StoreAccessError for the store file named by what at file, refused for why.
StoreAccessError refusedStoreFile(const std::filesystem::path& file, const std::string& what,
                                  const std::string& why);

}  // namespace engine
