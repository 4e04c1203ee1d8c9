#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// The process id the holder wrote, or "" when it has not written it yet.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = count > 0 ? std::string(text, static_cast<std::size_t>(count)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        _problem = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int result;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int why = errno;
        const std::string holder = why == EWOULDBLOCK ? holderOf(fd) : "";
        ::close(fd);
        if (why != EWOULDBLOCK) {
            _problem = "cannot lock " + file.string() + ": " + std::strerror(why);
            return;
        }
        throw FolderInUse("the data folder " + folder.string() + " is in use by a running game" +
                          (holder.empty() ? "" : " (process " + holder + ")") +
                          "; close it first");
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a refused second holder's message needs the id: failing to write it loses nothing.
    const bool idWritten = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    (void)idWritten;
    _fd = fd;
}

FolderLock::~FolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

}  // namespace engine
