#include "app/script/ScriptFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

std::runtime_error unreadable(const std::string& path, int error) {
    return std::runtime_error("cannot read the script " + path + ": " + std::strerror(error));
}

}  // namespace

std::string readScriptFile(const std::string& path) {
    // Plain reads report every failure, a folder included (EISDIR), where a stream reads it as empty.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw unreadable(path, errno);
    std::string text;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            throw unreadable(path, error);
        }
    }
    ::close(fd);
    return text;
}
