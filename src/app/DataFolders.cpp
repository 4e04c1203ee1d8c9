/*
 * Resolves the two folders by trying candidates in a fixed order, and turns failure into a
 * one-line exception. The read-only data folder is recognised by its scenes/scenes.json and is not
 * created, while the player's folder is made on demand.
 */
#include "app/DataFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsGameData(const fs::path& folder) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // so the caller can try the next candidate.
    return fs::is_regular_file(folder / "scenes" / "scenes.json", error);
}

// The executable's folder, found by SDL the way each platform allows.
fs::path executableFolder() {
    // SDL allocates this string, so it is copied into the path and then released with SDL_free.
    char* path = SDL_GetBasePath();
    if (!path) return {};
    fs::path folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace

std::string gameDataDir() {
    // A set but empty variable counts as unset. A chosen folder without data is an error and does
    // not fall back to the folders beside the executable.
    if (const char* chosen = std::getenv(kDataDirVariable); chosen && *chosen) {
        if (!holdsGameData(chosen))
            throw std::runtime_error(std::string(kDataDirVariable) + "=" + chosen +
                                     " holds no scenes/scenes.json");
        return chosen;
    }
    const fs::path exe = executableFolder();
    // When SDL gives no base path, exe is empty and both candidates are relative to the current
    // directory.
    for (const fs::path& candidate : {exe / "data", exe / ".." / "share" / kGameName / "data"})
        if (holdsGameData(candidate)) return candidate.lexically_normal().string();
    const std::string where = exe.string();
    throw std::runtime_error("cannot find the game's data beside " + where +
                             " (data/ or ../share/" + kGameName + "/data); set " +
                             kDataDirVariable + " to the data folder");
}

std::string userDataDir(const std::string& dataDir) {
    std::string folder = dataDir;
    if (folder.empty()) {
        char* path = SDL_GetPrefPath("restaurant-game", "restaurant");
        if (!path)
            throw std::runtime_error(std::string("cannot find the user's data folder: ") +
                                     SDL_GetError());
        folder = path;
        SDL_free(path);
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // The second test catches a path that exists but is not a directory. In that case error may be
    // clear, hence the substitute message.
    if (error || !fs::is_directory(folder))
        throw std::runtime_error("cannot use the data folder " + folder + ": " +
                                 (error ? error.message() : std::string("not a folder")));
    return folder;
}
