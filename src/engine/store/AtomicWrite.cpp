#include "engine/store/AtomicWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string failure(const std::string& step, const std::filesystem::path& file) {
    return step + " " + file.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes) {
    const std::filesystem::path temporary = path.native() + ".tmp";
    // A temporary file left by a crash is ours to remove. Whatever stands there is removed, never
    // opened: a link would lead the write to its target, a FIFO would block it. The new file is
    // made exclusively, so nothing swapped in meanwhile is written through either.
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", temporary);

    std::optional<std::string> error;
    if (!writeAll(fd, bytes))
        error = failure("cannot write", temporary);
    else if (::fsync(fd) != 0)
        error = failure("cannot flush", temporary);
    if (::close(fd) != 0 && !error) error = failure("cannot close", temporary);
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = failure("cannot rename over", path);
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }

    // The rename itself is only durable once the folder is flushed; failing that loses nothing now.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return std::nullopt;
}

}  // namespace engine
