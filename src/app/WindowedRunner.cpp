#include "app/WindowedRunner.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/StateDump.h"
#include "engine/render/Renderer.h"
#include "engine/view/PointerRouter.h"
#include "engine/view/SceneCamera.h"
#include "engine/view/SceneView.h"
#include "engine/view/UiLayout.h"
#include "engine/window/Window.h"
#include "engine/world/SceneFile.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr auto kMinimisedNap = std::chrono::milliseconds(50);  // how often a minimised game looks for events

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

int runWindowed(const RunOptions& options, engine::Log& log, Driver* driver) {
    engine::WindowConfig config;
    config.size = {options.width, options.height};
    config.vsync = false;  // the game's Time says what it wants once it runs
    auto window = engine::Window::open(config, log);
    if (!window) return 1;
    Game game(options, log);
    auto renderer = engine::render::Renderer::create(game.services().dataDir, log);
    if (!renderer) return 1;
    engine::Time& time = game.services().time;
    engine::World& world = game.world();
    engine::view::SceneView view(*renderer);
    engine::view::UiLayout layout;
    engine::view::PointerRouter router;
    auto drawFrame = [&] { view.draw(world, window->drawableSize(), router.heldButtons()); };

    const std::optional<long long> frameLimit = options.frames;
    bool vsyncAsked = config.vsync;  // what the game last asked for
    bool vsync = false;              // what the driver gives
    bool minimised = false;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    double frameSeconds = kFirstFrameSeconds;
    try {
        for (long long frame = 0; !game.quitRequested(); ++frame) {
            if (frameLimit && frame >= *frameLimit) break;
            if (options.seconds && secondsBetween(start, Clock::now()) >= *options.seconds) break;
            if (!frameLimit && !options.seconds && driver && driver->finished()) break;

            const engine::FrameInput input = window->poll();
            if (input.quitRequested) break;
            if (input.wentToBackground && !minimised) world.notifyBackground(true);
            if (input.cameBack && minimised) world.notifyBackground(false);
            minimised = (minimised || input.wentToBackground) && !input.cameBack;
            if (minimised) {
                --frame;  // nothing runs or draws until the window comes back
                std::this_thread::sleep_for(kMinimisedNap);
                last = Clock::now();
                continue;
            }

            const glm::ivec2 viewport = window->drawableSize();
            layout.build(world, viewport, engine::view::renderCamera(engine::view::shownCamera(world)),
                         router.heldButtons(), nullptr);
            router.route(input, layout);
            if (driver) driver->beforeFrame(world);
            game.frame(frameSeconds);
            if (driver) driver->afterFrame(world);
            if (driver && driver->exitCode() != 0) break;

            if (time.vSync() != vsyncAsked) {
                vsyncAsked = time.vSync();
                vsync = window->setVsync(vsyncAsked) && vsyncAsked;
            }
            drawFrame();
            window->present();
            // Without vsync the loop sleeps to the game's target frame rate.
            if (!vsync && time.targetFrameRate() > 0) {
                const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / time.targetFrameRate()));
                std::this_thread::sleep_until(due);
            }
            const Clock::time_point now = Clock::now();
            frameSeconds = secondsBetween(last, now);
            last = now;
        }
    } catch (const engine::SceneError& e) {
        log.error(e.what());
        return 1;
    }

    int exitCode = driver ? driver->exitCode() : 0;
    if (driver) driver->summary(std::cout);
    if (!options.screenshot.empty()) {
        // The back buffer after a present is undefined: draw the last state once more.
        drawFrame();
        if (!window->screenshot(options.screenshot) && exitCode == 0) exitCode = 1;
        window->present();
    }
    game.close();
    if (!options.dumpState.empty() && !writeStateDump(world, options.dumpState)) return 1;
    return exitCode;
}
