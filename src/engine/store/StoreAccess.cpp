#include "engine/store/StoreAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace engine {
namespace {

// The reason ("Permission denied") when permissions refuse to open file for reading.
std::optional<std::string> permissionProblem(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (errno == EACCES || errno == EPERM) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace

void throwOnPermissionProblem(const std::filesystem::path& file, const std::string& what) {
    if (std::optional<std::string> problem = permissionProblem(file))
        throw StoreAccessError("cannot read the " + what + " " + file.string() + ": " + *problem +
                               "; it is left as it is until its permissions are fixed");
}

}  // namespace engine
