/*
 * Turns command-line options into a driver, and lists the restaurant scene from a throwaway game.
 * Failures to read or parse what the user named become UsageError, so the caller can tell them
 * from failures of the game itself. The listing builds a full Game, but on a temporary player
 * folder, so the player's own stores and folder lock are not touched.
 */
#include "app/Drivers.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/Game.h"
#include "app/bot/AutoPlayer.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptRunner.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

constexpr int kRestaurantBuildIndex = 1;

/// A fresh folder under the system's temporary folder, removed with this object.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "restaurant-list-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder in " + base.string());
        _path = pattern;
    }
    ~TemporaryFolder() {
        // Removal errors are dropped, because a destructor must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace

std::unique_ptr<Driver> makeDriver(const RunOptions& options) {
    // Autoplay is tested first, so a script given along with it is not read.
    if (options.autoplay) {
        try {
            return std::make_unique<AutoPlayer>(options.timeline, options.autoplayPause);
        } catch (const std::runtime_error& e) {
            throw UsageError{e.what()};
        }
    }
    if (options.script.empty()) return nullptr;
    std::string text;
    try {
        text = readScriptFile(options.script);
    } catch (const std::runtime_error& e) {
        throw UsageError{e.what()};
    }
    try {
        return std::make_unique<ScriptRunner>(parseScript(text), options.script, std::cerr);
    } catch (const ScriptError& e) {
        throw UsageError{"script " + options.script + ": " + e.what()};
    }
}

// Needs no window or sound and runs no frame, so the listing shows the scene as loaded, before any
// frame has changed it.
int listObjects(const RunOptions& options, std::ostream& out) {
    TemporaryFolder folder;
    RunOptions setUp = options;
    setUp.headless = true;
    setUp.dataDir = folder.path().string();
    engine::Log log;
    {
        // This scope closes the game, which may still write its stores, before the temporary
        // folder is removed.
        Game game(setUp, log);
        engine::WorldRuntime& world = game.world();
        world.loadScene(kRestaurantBuildIndex);
        world.completeSceneLoads();
        for (engine::SceneObject* object : world.objects()) {
            // A line is the path, a tab, the component types split by spaces, and for an inactive
            // object a tab and "hidden". An object counts as hidden when a parent is inactive too.
            out << object->path() << '\t';
            for (std::size_t i = 0; i < object->components().size(); ++i)
                out << (i ? " " : "") << object->components()[i]->typeName();
            out << (object->activeInHierarchy() ? "" : "\thidden") << '\n';
        }
    }
    return 0;
}
