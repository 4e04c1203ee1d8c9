#include "app/WindowedRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/LifecycleWatch.h"
#include "app/RedrawWatch.h"
#include "app/StateDump.h"
#include "engine/render/RenderScaleControl.h"
#include "engine/render/Renderer.h"
#include "engine/view/PointerRouter.h"
#include "engine/view/SceneCamera.h"
#include "engine/view/SceneView.h"
#include "engine/view/UiLayout.h"
#include "engine/window/Window.h"
#include "engine/world/SceneFile.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr double kIdleFrameSeconds = 1.0 / 60.0;  // the shortest frame that draws nothing
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;  // what the adaptive render scale aims at
constexpr auto kMinimisedNap = std::chrono::milliseconds(50);  // how often a minimised game looks for events

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The run's figures, logged at the end: how fast frames are drawn and how soon the game answers.
struct FrameFigures {
    std::vector<double> work;       // seconds from input to present, without the pacing sleep
    std::vector<double> intervals;  // seconds between frames
    double firstInteractive = -1;   // seconds from opening until the first frame with a joystick

    void report(engine::Log& log) const {
        double interval = median(intervals);
        char line[200];
        std::snprintf(line, sizeof line,
                      "window: %zu frames, median frame %.1f ms (work %.1f ms), %.0f fps; first interactive frame after %.2f s",
                      intervals.size(), interval * 1000, median(work) * 1000, interval > 0 ? 1 / interval : 0,
                      firstInteractive);
        log.info(line);
    }
};

}  // namespace

int runWindowed(const RunOptions& options, engine::Log& log, Driver* driver) {
    const Clock::time_point launched = Clock::now();
    engine::WindowConfig config;
    config.size = {options.width, options.height};
    config.gles = options.gles;
    config.vsync = false;  // the game's Time says what it wants once it runs
    auto window = engine::Window::open(config, log);
    if (!window) return 1;
    Game game(options, log);
    auto renderer = engine::render::Renderer::create(game.services().files, log);
    if (!renderer) return 1;
    // A fixed render scale from the command line, or one that follows the frame times.
    std::optional<engine::render::RenderScaleControl> scaleControl;
    if (options.renderScale) {
        renderer->setRenderScale(*options.renderScale);
    } else {
        scaleControl.emplace(kFrameBudgetSeconds);
    }
    engine::Time& time = game.services().time;
    time.setVSync(config.vsync);
    engine::WorldRuntime& world = game.world();
    FrameFigures figures;
    engine::view::SceneView view(*renderer);
    engine::view::UiLayout layout;
    engine::view::PointerRouter router;
    auto drawFrame = [&] { view.draw(world, window->drawableSize(), router.heldButtons()); };

    const std::optional<long long> frameLimit = options.frames;
    bool vsyncAsked = config.vsync;  // what the game last asked for
    bool vsync = false;              // what the driver gives
    bool hidden = false;
    LifecycleWatch lifecycle(game);
    RedrawWatch redraws;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    double frameSeconds = kFirstFrameSeconds;
    try {
        for (long long frame = 0; !game.quitRequested(); ++frame) {
            if (frameLimit && frame >= *frameLimit) break;
            if (options.seconds && secondsBetween(start, Clock::now()) >= *options.seconds) break;
            if (!frameLimit && !options.seconds && driver && driver->finished()) break;

            const Clock::time_point frameStart = Clock::now();
            const engine::FrameInput input = window->poll();  // unlocked: SDL may call the watch from here
            if (input.quitRequested || lifecycle.terminated()) break;
            std::unique_lock frameLock(lifecycle.frameLock());
            if (input.wentToBackground) lifecycle.setBackground(true);
            if (input.cameBack) lifecycle.setBackground(false);
            if (lifecycle.inBackground()) {
                frameLock.unlock();
                --frame;  // nothing runs or draws until the window comes back
                std::this_thread::sleep_for(kMinimisedNap);
                last = Clock::now();
                continue;
            }
            hidden = (hidden || input.hidden) && !input.exposed;
            if (input.exposed) redraws.invalidate();

            const glm::ivec2 viewport = window->drawableSize();
            engine::view::showScreen(world, viewport);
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
            // A hidden window, or a frame that shows what is on the screen already, is not drawn.
            const bool drawn = !hidden && redraws.needsDrawing(world, input, secondsBetween(start, frameStart));
            if (drawn) drawFrame();
            const bool interactive = drawn && !world.findComponents<engine::Joystick>().empty();
            frameLock.unlock();
            if (drawn) {
                window->present();
                figures.work.push_back(secondsBetween(frameStart, Clock::now()));
                if (scaleControl && scaleControl->addFrame(figures.work.back())) {
                    renderer->setRenderScale(scaleControl->scale());
                    char line[80];
                    std::snprintf(line, sizeof line, "window: the scene is drawn at %.1f of the resolution",
                                  static_cast<double>(scaleControl->scale()));
                    log.info(line);
                }
            }
            if (figures.firstInteractive < 0 && interactive)
                figures.firstInteractive = secondsBetween(launched, Clock::now());
            // Without vsync, or without a present for vsync to wait on, the loop sleeps to the
            // game's target frame rate; a frame that draws nothing lasts at least kIdleFrameSeconds.
            double pace = (!vsync || !drawn) && time.targetFrameRate() > 0 ? 1.0 / time.targetFrameRate() : 0;
            if (!drawn) pace = std::max(pace, kIdleFrameSeconds);
            if (pace > 0) {
                std::this_thread::sleep_until(
                    last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace)));
            }
            const Clock::time_point now = Clock::now();
            frameSeconds = secondsBetween(last, now);
            figures.intervals.push_back(frameSeconds);
            last = now;
        }
    } catch (const engine::SceneError& e) {
        log.error(e.what());
        return 1;
    }

    figures.report(log);
    int exitCode = driver ? driver->exitCode() : 0;
    if (driver) driver->summary(std::cout);
    if (!options.screenshot.empty()) {
        // The back buffer after a present is undefined: draw the last state once more.
        drawFrame();
        if (!window->screenshot(options.screenshot) && exitCode == 0) exitCode = 1;
        window->present();
    }
    std::lock_guard closing(lifecycle.frameLock());
    game.close();
    if (!options.dumpState.empty() && !writeStateDump(world, options.dumpState)) return 1;
    return exitCode;
}
