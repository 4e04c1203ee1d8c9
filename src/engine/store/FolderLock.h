#pragma once
// One game (or store command that writes) at a time on a data folder. Two writers would each
// keep their own balance in memory and the last one to save would silently win.
//
// The lock is an flock() on "restaurant.lock" in the folder, so the system releases it when its
// holder ends, however it ends. The file holds the holder's process id for the refusal message.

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
    /// holder's process id, when it is held. When no lock file can be made there (a read-only
    /// folder) nothing is held and problem() says why: the stores will report their own failures.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return _fd >= 0; }
    /// Why the lock is not held ("" when it is).
    const std::string& problem() const { return _problem; }

private:
    int _fd = -1;
    std::string _problem;
};

}  // namespace engine
