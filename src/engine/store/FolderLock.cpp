#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files/RegularFile.h"
#include "engine/store/StoreAccess.h"

namespace engine {
namespace {

// The holder's id file, opened without following a link and without waiting on a FIFO. Gives -1
// when it cannot be opened for a reason that is no refusal (a read-only folder: the stores say so).
int openIdFile(const std::filesystem::path& file, int access) {
    const int fd = ::open(file.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat status {};
    if (fd < 0 && errno == ELOOP)
        throw refusedStoreFile(file, "lock file", "it is a symbolic link, not a regular file");
    if (fd < 0) return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const std::string kind = fileKindName(status.st_mode);
        ::close(fd);
        throw refusedStoreFile(file, "lock file", "it is " + kind + ", not a regular file");
    }
    // The id is written in place: a second name of the same file would be written too.
    if (status.st_nlink > 1) {
        ::close(fd);
        throw refusedStoreFile(file, "lock file", "it has other names (hard links)");
    }
    return fd;
}

// The process id the holder wrote, or "" when it has not written one.
std::string holderOf(const std::filesystem::path& file) {
    const int fd = openIdFile(file, O_RDONLY);
    if (fd < 0) return "";
    char text[32] = {};
    const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    std::string pid = count > 0 ? std::string(text, static_cast<std::size_t>(count)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw StoreAccessError("cannot lock the data folder " + folder.string() + ": " +
                               std::strerror(errno));
    int result;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int why = errno;
        ::close(fd);
        if (why != EWOULDBLOCK)
            throw StoreAccessError("cannot lock the data folder " + folder.string() + ": " +
                                   std::strerror(why) +
                                   "; two games on it could undo each other's progress");
        const std::string holder = holderOf(folder / kFileName);
        throw FolderInUse("the data folder " + folder.string() + " is in use by a running game" +
                          (holder.empty() ? "" : " (process " + holder + ")") + "; close it first");
    }
    _folderFd = fd;

    try {
        const int idFd = openIdFile(folder / kFileName, O_RDWR | O_CREAT);
        if (idFd < 0) return;
        // Only a refused second holder's message needs the id: failing to write it loses nothing.
        const std::string pid = std::to_string(::getpid()) + "\n";
        const bool idWritten =
            ::ftruncate(idFd, 0) == 0 && ::pwrite(idFd, pid.data(), pid.size(), 0) > 0;
        (void)idWritten;
        ::close(idFd);
    } catch (...) {
        ::close(_folderFd);
        throw;
    }
}

FolderLock::~FolderLock() {
    if (_folderFd >= 0) ::close(_folderFd);  // closing releases the lock
}

}  // namespace engine
