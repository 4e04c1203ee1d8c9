#include "engine/store/KeepAside.h"

#include "engine/store/StoreAccess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.native() + suffix);
}

std::string timeStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name is free only when neither it nor any of its companions exists. A look-up that fails
// (permission denied, a name too long) sets error: no later name would fare better.
bool isFree(const fs::path& name, const std::vector<std::string>& companionSuffixes,
            std::error_code& error) {
    if (fs::symlink_status(name, error).type() != fs::file_type::not_found) return false;
    for (const auto& suffix : companionSuffixes) {
        if (fs::symlink_status(withSuffix(name, suffix), error).type() != fs::file_type::not_found)
            return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> keepAside(const fs::path& file, std::error_code& error,
                                  const std::vector<std::string>& companionSuffixes,
                                  std::time_t when) {
    const std::string base = file.native() + ".corrupt-" + timeStamp(when);
    fs::path target = base;
    for (int counter = 2; !isFree(target, companionSuffixes, error); ++counter) {
        if (error) return std::nullopt;
        target = base + "-" + std::to_string(counter);
    }

    fs::rename(file, target, error);
    if (error) return std::nullopt;
    // Companions belong to the file (a journal, say) and must not meet a new file of the same name.
    for (const auto& suffix : companionSuffixes) {
        std::error_code missing;
        fs::rename(withSuffix(file, suffix), withSuffix(target, suffix), missing);
    }
    return target;
}

std::string keepUnreadableAside(const fs::path& file, const std::string& what,
                                const std::string& problem,
                                const std::vector<std::string>& companionSuffixes) {
    std::error_code error;
    const std::optional<fs::path> aside = keepAside(file, error, companionSuffixes);
    if (!aside)
        throw StoreAccessError("the " + what + " is unreadable (" + problem +
                               ") and cannot be moved aside (" + error.message() +
                               "); it is left as it is");
    return "The " + what + " is unreadable (" + problem + "); kept it as " + aside->string();
}

}  // namespace engine
