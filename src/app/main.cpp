// restaurant: the game, its headless runner and its store commands.
// SDL_main.h turns main() into the SDL_main() that SDL's Android activity calls; on a desktop
// it leaves main() as it is. In a browser the page's animation frames drive the windowed run,
// one step each, and main() returns while the game goes on.

#include <SDL_main.h>

#include <iostream>
#include <stdexcept>

#include "app/Driver.h"
#include "app/Drivers.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/StoreCommands.h"
#include "app/WindowedRunner.h"
#include "engine/store/FolderLock.h"
#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#endif

namespace {

int run(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Help:
            std::cout << usageText();
            return 0;
        case Command::Kind::Version:
            std::cout << "restaurant " RESTAURANT_VERSION "\n";
            return 0;
        case Command::Kind::Prefs:
        case Command::Kind::Save:
        case Command::Kind::Notifications:
            return runStoreCommand(command, std::cout, std::cerr);
        case Command::Kind::ListObjects:
            return listObjects(command.run, std::cout);
        case Command::Kind::Run:
            break;
    }
    checkScreenshotPath(command.run);
    std::unique_ptr<Driver> driver =
        makeDriver(command.run);  // a bad script exits 2 before the game starts
#ifdef __EMSCRIPTEN__
    if (!command.run.headless) return runInBrowser(command.run, std::move(driver));
#endif
    engine::Log log;
    if (!command.run.logFile.empty() && !log.openFile(command.run.logFile)) return 1;
    if (command.run.headless) return runHeadless(command.run, log, driver.get());
    return runWindowed(command.run, log, driver.get());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(parseCommandLine(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const UsageError& e) {
        std::cerr << "restaurant: " << e.message << "\n";
        return 2;
    } catch (const engine::FolderInUse& e) {
        std::cerr << "restaurant: " << e.what() << "\n";
        return 4;
    } catch (const std::exception& e) {
        std::cerr << "restaurant: " << e.what() << "\n";
        return 1;
    }
}
