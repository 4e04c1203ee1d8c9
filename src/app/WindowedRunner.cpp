#include "app/WindowedRunner.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>
#include <utility>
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

using Clock = WindowedRunner::Clock;

constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr double kIdleFrameSeconds = 1.0 / 60.0;    // the shortest frame that draws nothing
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;  // what the adaptive render scale aims at
constexpr auto kMinimisedNap =
    std::chrono::milliseconds(50);  // how often a minimised game looks for events
// In a browser the page draws the frame after the step returns, so the step's own time leaves
// the GPU out: there the render scale follows the time between frames instead.
#ifdef __EMSCRIPTEN__
constexpr bool kDrawnAfterTheStep = true;
#else
constexpr bool kDrawnAfterTheStep = false;
#endif

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

Clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

// The run's figures, logged at the end: how fast frames are drawn and how soon the game answers.
struct WindowedRunner::Figures {
    std::vector<double> work;       // seconds from input to present, without the pacing sleep
    std::vector<double> intervals;  // seconds between frames
    double firstInteractive = -1;   // seconds from opening until the first frame with a joystick

    void report(engine::Log& log) const {
        double interval = median(intervals);
        char line[200];
        std::snprintf(line, sizeof line,
                      "window: %zu frames, median frame %.1f ms (work %.1f ms), %.0f fps; first "
                      "interactive frame after %.2f s",
                      intervals.size(), interval * 1000, median(work) * 1000,
                      interval > 0 ? 1 / interval : 0, firstInteractive);
        log.info(line);
    }
};

WindowedRunner::WindowedRunner(const RunOptions& options, engine::Log& log, Driver* driver)
    : _options(options),
      _log(log),
      _driver(driver),
      _launched(Clock::now()),
      _figures(std::make_unique<Figures>()),
      _frameSeconds(kFirstFrameSeconds) {
    engine::WindowConfig config;
    config.size = {options.width, options.height};
    config.gles = options.gles;
    config.vsync = false;  // the game's Time says what it wants once it runs
    _window = engine::Window::open(config, log);
    if (!_window) return;
    _game = std::make_unique<Game>(options, log);
    _renderer = engine::render::Renderer::create(_game->services().files, log);
    if (!_renderer) return;
    // A fixed render scale from the command line, or one that follows the frame times.
    if (options.renderScale) {
        _renderer->setRenderScale(*options.renderScale);
    } else {
        _scaleControl = std::make_unique<engine::render::RenderScaleControl>(kFrameBudgetSeconds);
    }
    _vsyncAsked = config.vsync;
    _game->services().time.setVSync(config.vsync);
    _view = std::make_unique<engine::view::SceneView>(*_renderer);
    _layout = std::make_unique<engine::view::UiLayout>();
    _router = std::make_unique<engine::view::PointerRouter>();
    _lifecycle = std::make_unique<LifecycleWatch>(*_game);
    _redraws = std::make_unique<RedrawWatch>();
    _start = _last = _lastStep = Clock::now();
}

WindowedRunner::~WindowedRunner() = default;

bool WindowedRunner::drawFrame(engine::render::Redraw redraw) {
    return _view->draw(_game->world(), _window->drawableSize(), _router->heldButtons(), redraw);
}

bool WindowedRunner::step() {
    if (_finished || _failed) return false;
    if (_game->quitRequested()) return false;
    if (_options.frames && _frame >= *_options.frames) return false;
    if (_options.seconds && secondsBetween(_start, Clock::now()) >= *_options.seconds) return false;
    if (!_options.frames && !_options.seconds && _driver && _driver->finished()) return false;

    engine::WorldRuntime& world = _game->world();
    engine::Time& time = _game->services().time;
    const Clock::time_point stepStart = Clock::now();
    _lastStep = stepStart;
    _drawn = false;
    const engine::FrameInput input = _window->poll();  // unlocked: SDL may call the watch from here
    if (input.quitRequested || _lifecycle->terminated()) return false;
    std::unique_lock frameLock(_lifecycle->frameLock());
    if (input.wentToBackground) _lifecycle->setBackground(true);
    if (input.cameBack) _lifecycle->setBackground(false);
    if (_lifecycle->inBackground()) {
        // Nothing runs or draws until the window comes back, and the time away is no frame.
        _cameBack = true;
        return true;
    }
    _hidden = (_hidden || input.hidden) && !input.exposed;
    if (input.exposed) _renderer->forgetShown();
    // With the game's clock stopped and nothing new, the step only looks for input.
    const bool lastStepRan = std::exchange(_stepRan, false);
    if (!_redraws->needsFrame(input, secondsBetween(_start, stepStart))) return true;
    _stepRan = true;

    // A frame lasts from the start of the last one to the start of this one: with a paced loop
    // that includes its sleep, under the browser the wait for the animation frame.
    if (_frame > 0 && !_cameBack) {
        _frameSeconds = secondsBetween(_last, stepStart);
        _figures->intervals.push_back(_frameSeconds);
    }
    _cameBack = false;
    _last = stepStart;
    try {
        const glm::ivec2 viewport = _window->drawableSize();
        engine::view::showScreen(world, viewport);
        _layout->build(world, viewport,
                       engine::view::renderCamera(engine::view::shownCamera(world)),
                       _router->heldButtons(), nullptr);
        _router->route(input, *_layout);
        if (_driver) _driver->beforeFrame(world);
        _game->frame(_frameSeconds);
        if (_driver) _driver->afterFrame(world);
    } catch (const engine::SceneError& e) {
        _log.error(e.what());
        _failed = true;
        return false;
    }
    ++_frame;
    _redraws->ran(world, secondsBetween(_start, stepStart));
    const bool driverFailed = _driver && _driver->exitCode() != 0;

    if (time.vSync() != _vsyncAsked) {
        _vsyncAsked = time.vSync();
        _vsync = _window->setVsync(_vsyncAsked) && _vsyncAsked;
    }
    // A hidden window, or a frame that shows what is on the screen already, is not drawn.
    _drawn = !driverFailed && !_hidden && drawFrame(engine::render::Redraw::WhenChanged);
    const bool interactive = _drawn && !world.findComponents<engine::Joystick>().empty();
    frameLock.unlock();
    if (driverFailed) return false;
    if (_drawn) {
        _window->present();
        _figures->work.push_back(secondsBetween(stepStart, Clock::now()));
        if (_scaleControl) {
            const glm::ivec2 drawable = _window->drawableSize();
            _scaleControl->setWindow(drawable.x, drawable.y);
        }
        // A frame after steps that ran none (a stopped clock) lasted longer than it took.
        if (_scaleControl && lastStepRan &&
            _scaleControl->addFrame(kDrawnAfterTheStep ? _frameSeconds : _figures->work.back())) {
            _renderer->setRenderScale(_scaleControl->scale());
            char line[80];
            std::snprintf(line, sizeof line, "window: the scene is drawn at %.1f of the resolution",
                          static_cast<double>(_scaleControl->scale()));
            _log.info(line);
        }
    }
    if (_figures->firstInteractive < 0 && interactive)
        _figures->firstInteractive = secondsBetween(_launched, Clock::now());
    return true;
}

Clock::time_point WindowedRunner::nextStepDue() const {
    if (_lifecycle->inBackground()) return _lastStep + kMinimisedNap;
    // Without vsync, or without a present for vsync to wait on, the loop sleeps to the game's
    // target frame rate; a frame that draws nothing lasts at least kIdleFrameSeconds.
    const engine::Time& time = _game->services().time;
    double pace =
        (!_vsync || !_drawn) && time.targetFrameRate() > 0 ? 1.0 / time.targetFrameRate() : 0;
    if (!_drawn) pace = std::max(pace, kIdleFrameSeconds);
    return _lastStep + toDuration(pace);
}

void WindowedRunner::waitForNextStep() {
    const Clock::time_point due = nextStepDue();
    if (_lifecycle->inBackground() || !_redraws->clockStopped()) {
        std::this_thread::sleep_until(due);
        return;
    }
    // Waking only for input or the next still frame, not at every step's pace, keeps a still
    // picture (an advertisement) next to free.
    const Clock::time_point now = Clock::now();
    const double stillFrameIn = _redraws->stillFrameDue() - secondsBetween(_start, now);
    _window->waitForInput(std::max(stillFrameIn, secondsBetween(now, due)));
}

double WindowedRunner::firstInteractiveSeconds() const { return _figures->firstInteractive; }

int WindowedRunner::finish() {
    if (_finished) return _exitCode;
    _finished = true;
    if (_failed) return _exitCode = 1;
    _figures->report(_log);
    int exitCode = _driver ? _driver->exitCode() : 0;
    if (_driver) _driver->summary(std::cout);
    if (!_options.screenshot.empty()) {
        // The back buffer after a present is undefined: draw the last state once more.
        drawFrame(engine::render::Redraw::Always);
        if (!_window->screenshot(_options.screenshot) && exitCode == 0) exitCode = 1;
        _window->present();
    }
    std::lock_guard closing(_lifecycle->frameLock());
    _game->close();
    if (!_options.dumpState.empty() && !writeStateDump(_game->world(), _options.dumpState))
        exitCode = 1;
    return _exitCode = exitCode;
}

int runWindowed(const RunOptions& options, engine::Log& log, Driver* driver) {
    WindowedRunner runner(options, log, driver);
    if (!runner.opened()) return 1;
    while (runner.step()) runner.waitForNextStep();
    return runner.finish();
}
