/*
 * Decides when a store file must be left alone, and words the error that says so. One check tries
 * to open the file and throws only for a permission refusal; the other looks at what kind of thing
 * stands at the path. Any other failure passes silently.
 */
#include "engine/store/StoreAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/files/RegularFile.h"

namespace engine {
namespace {

// The reason ("Permission denied") when permissions refuse to open file for reading.
std::optional<std::string> permissionProblem(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    // Other errors, such as ENOENT for a missing file, are no permission problem and give nothing.
    if (errno == EACCES || errno == EPERM) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace

void throwOnPermissionProblem(const std::filesystem::path& file, const std::string& what) {
    if (std::optional<std::string> problem = permissionProblem(file))
        throw StoreAccessError("cannot read the " + what + " " + file.string() + ": " + *problem +
                               "; it is left as it is until its permissions are fixed");
}

// Uses lstat, which does not follow links, so a symbolic link is refused even when it leads to a
// regular file.
void throwUnlessRegularFile(const std::filesystem::path& file, const std::string& what) {
    struct stat status {};
    // A folder is no danger: the store keeps it aside like a damaged file.
    if (::lstat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return;
    throw refusedStoreFile(file, what,
                           "it is " + fileKindName(status.st_mode) + ", not a regular file");
}

// Returns the error instead of throwing it, so the throw stays visible at the call.
StoreAccessError refusedStoreFile(const std::filesystem::path& file, const std::string& what,
                                  const std::string& why) {
    return StoreAccessError("cannot use the " + what + " " + file.string() + ": " + why +
                            "; it is left as it is");
}

}  // namespace engine
