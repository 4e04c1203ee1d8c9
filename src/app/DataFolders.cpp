#include "app/DataFolders.h"

#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

std::string gameDataDir() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (fs::path candidate : {exe.parent_path() / "data", exe.parent_path() / "../share/restaurant/data"})
            if (fs::exists(candidate / "scenes", error)) return candidate.lexically_normal().string();
    }
    return RESTAURANT_DATA_DIR;
}

std::string userDataDir(const std::string& dataDir) {
    std::string folder = dataDir;
    if (folder.empty()) {
        char* path = SDL_GetPrefPath("restaurant-game", "restaurant");
        if (!path) throw std::runtime_error(std::string("cannot find the user's data folder: ") + SDL_GetError());
        folder = path;
        SDL_free(path);
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw std::runtime_error("cannot use the data folder " + folder + ": " +
                                 (error ? error.message() : std::string("not a folder")));
    return folder;
}
