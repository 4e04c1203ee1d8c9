#pragma once
// One game (or store command that writes) at a time on a data folder. Two writers would each
// keep their own balance in memory and the last one to save would silently win.
//
// The lock is an flock() on the folder itself, so the system releases it when its holder ends,
// however it ends, and no file can be deleted or replaced to get round it. "restaurant.lock" in
// the folder holds the holder's process id, for the refusal message only.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

/// The folder is held by another FolderLock, in this process or another.
class FolderInUse : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FolderLock {
  public:
    static constexpr const char* kFileName = "restaurant.lock";

    /// Takes the lock of folder (which must exist). Throws FolderInUse, naming the folder and the
    /// holder's process id, when it is held; StoreAccessError (one line) when the folder cannot be
    /// locked, or when restaurant.lock is not a regular file (a link is never written through).
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int _folderFd = -1;
};

}  // namespace engine
