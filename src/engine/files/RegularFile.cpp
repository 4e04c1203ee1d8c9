/*
 * Opens a path once and makes every later decision on that descriptor: first its type, then its
 * size, then its contents. The result starts as Failed, and each branch sets a more exact outcome
 * where it has one. The bytes are handed over only after a complete read within the limit.
 */
#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

std::string fileKindName(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "a regular file";
        case S_IFDIR:
            return "a folder";
        case S_IFLNK:
            return "a symbolic link";
        case S_IFIFO:
            return "a FIFO";
        case S_IFSOCK:
            return "a socket";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        default:
            return "not a file";
    }
}

// The larger unit is tried first and used only when it divides evenly: 65536 gives "64 KiB", while
// 1536 stays "1536 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, Links links) {
    FileRead result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Saved at once, because the lstat below may overwrite errno.
        const int why = errno;
        struct stat link {};
        // ELOOP can also mean too many links along the way, so lstat confirms that the path itself
        // is a link before the message says so.
        if (links == Links::Refuse && (why == ELOOP || why == EMLINK) &&
            ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            result.outcome = FileRead::Outcome::NotRegular;
            result.problem = "it is a symbolic link, not a regular file";
        } else {
            if (why == ENOENT || why == ENOTDIR) result.outcome = FileRead::Outcome::Missing;
            result.problem = std::string("it cannot be opened: ") + std::strerror(why);
        }
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.problem = std::string("it cannot be examined: ") + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        result.outcome = FileRead::Outcome::NotRegular;
        result.problem = "it is " + fileKindName(status.st_mode) + ", not a regular file";
    } else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        result.outcome = FileRead::Outcome::TooLarge;
        result.problem = "it is larger than " + sizeText(maxBytes);
    } else {
        // Read up to one byte past the limit: a file that grew since fstat is still caught.
        std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
        // A 10-byte file gets an 11-byte buffer: the first read can take all 10, and the spare
        // byte lets the next read report the end without growing the buffer.
        std::size_t used = 0;
        for (;;) {
            if (used == bytes.size()) {
                // A full buffer of maxBytes + 1 proves the file is too large, so reading stops
                // there.
                if (bytes.size() > maxBytes) break;
                bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
            }
            const ssize_t count = ::read(fd, bytes.data() + used, bytes.size() - used);
            // A signal interrupted the read before any data arrived; try again.
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) {
                result.problem = std::string("it cannot be read: ") + std::strerror(errno);
                break;
            }
            if (count == 0) break;
            used += static_cast<std::size_t>(count);
        }
        // An empty problem means the loop ended without a read error.
        if (result.problem.empty() && used > maxBytes) {
            result.outcome = FileRead::Outcome::TooLarge;
            result.problem = "it is larger than " + sizeText(maxBytes);
        } else if (result.problem.empty()) {
            bytes.resize(used);
            result.bytes = std::move(bytes);
            result.outcome = FileRead::Outcome::Read;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace engine
