/*
 * Keeps the run's objects in one static record and passes its address to emscripten, so the game
 * outlives the call that started it. Each callback steps the runner, flushes the stores and
 * reports the first interactive frame once. The loop stops when step() returns false or an
 * exception reaches the callback, and both paths end in endBrowserRun.
 */
#include "app/BrowserLoop.h"

#include <emscripten.h>

#include <cstdio>
#include <stdexcept>

#include "app/Driver.h"
#include "app/WindowedRunner.h"
#include "engine/web/BrowserStorage.h"
#include "platform/Log.h"

namespace {

// What a windowed run in the browser keeps beyond main().
struct BrowserRun {
    RunOptions options;
    std::unique_ptr<Driver> driver;
    engine::Log log;
    // Declared after the options, driver and log it is given, so it is destroyed before them.
    std::unique_ptr<WindowedRunner> runner;
    bool interactive = false;
};

void endBrowserRun(int exitCode) {
    emscripten_cancel_main_loop();
    engine::web::flushStores();
    std::printf("restaurant: exit code %d\n", exitCode);
    std::fflush(stdout);
}

// One animation frame: one step of the game, then what it wrote goes on to IndexedDB.
void browserFrame(void* data) {
    auto& run = *static_cast<BrowserRun*>(data);
    try {
        const bool more = run.runner->step();
        engine::web::flushStores();
        if (!run.interactive && run.runner->firstInteractiveSeconds() >= 0) {
            run.interactive = true;
            std::printf(
                "web: first interactive frame after %.2f s of the game, %.2f s after the page "
                "opened\n",
                run.runner->firstInteractiveSeconds(), emscripten_get_now() / 1000);
            std::fflush(stdout);
        }
        // finish() runs first, as the argument, so anything it writes is still covered by the
        // flush in endBrowserRun.
        if (!more) endBrowserRun(run.runner->finish());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "restaurant: %s\n", e.what());
        endBrowserRun(1);
    }
}

}  // namespace

int runInBrowser(const RunOptions& options, std::unique_ptr<Driver> driver) {
    // Static because browserFrame uses it after this function has returned. It is initialised
    // once, so a second call would keep the first call's options and driver.
    static BrowserRun run{options, std::move(driver), {}, nullptr};
    if (!run.options.logFile.empty() && !run.log.openFile(run.options.logFile)) return 1;
    run.runner = std::make_unique<WindowedRunner>(run.options, run.log, run.driver.get());
    if (!run.runner->opened()) return 1;
    engine::web::followPageVisibility();
    // With false as the last argument the call returns instead of unwinding the stack, so the
    // return below is reached.
    emscripten_set_main_loop_arg(browserFrame, &run, 0, false);  // 0: on the animation frame
    return 0;
}
