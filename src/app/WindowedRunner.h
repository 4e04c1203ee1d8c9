#pragma once
// Runs the game in a window: input, frames, drawing, and the window's lifecycle. One step is one
// frame, so the same runner works under a plain loop (the desktop) and under a loop the browser
// drives on its animation frames.

#include <chrono>
#include <memory>

#include "app/Options.h"

class Driver;
class Game;
class LifecycleWatch;
class RedrawWatch;
namespace engine {
class Log;
class Window;
namespace render {
class Renderer;
class RenderScaleControl;
enum class Redraw;
}  // namespace render
namespace view {
class PointerRouter;
class SceneView;
class UiLayout;
}  // namespace view
}  // namespace engine

class WindowedRunner {
  public:
    using Clock = std::chrono::steady_clock;

    /// Opens the window, the game and the renderer; opened() is false (with an error line) when
    /// one of them could not be made. The game's own errors throw as Game's constructor does.
    WindowedRunner(const RunOptions& options, engine::Log& log, Driver* driver);
    ~WindowedRunner();
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;

    bool opened() const { return _renderer != nullptr; }
    /// Runs one frame: input, the driver, the game, drawing. False once the run is over (the
    /// window closed, the game quit, the options' frames or seconds ran out, the driver ended).
    bool step();
    /// When the next step is due, for a loop that paces itself: the game's target frame rate,
    /// later when nothing was drawn or the window is minimised.
    Clock::time_point nextStepDue() const;
    /// Waits for the next step in a plain loop: until it is due, or with the game's clock
    /// stopped, until input comes or the next still frame is due.
    void waitForNextStep();
    /// Seconds from opening until the first frame with a joystick; negative before it.
    double firstInteractiveSeconds() const;
    /// Ends the run (once): the figures, the screenshot, the closing step, the state dump.
    /// Returns the exit code.
    int finish();

  private:
    bool drawFrame(engine::render::Redraw redraw);

    const RunOptions& _options;
    engine::Log& _log;
    Driver* _driver;
    const Clock::time_point _launched;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<Game> _game;
    std::unique_ptr<engine::render::Renderer> _renderer;
    std::unique_ptr<engine::render::RenderScaleControl> _scaleControl;  // null with a fixed scale
    std::unique_ptr<engine::view::SceneView> _view;
    std::unique_ptr<engine::view::UiLayout> _layout;
    std::unique_ptr<engine::view::PointerRouter> _router;
    std::unique_ptr<LifecycleWatch> _lifecycle;
    std::unique_ptr<RedrawWatch> _redraws;
    struct Figures;
    std::unique_ptr<Figures> _figures;

    long long _frame = 0;
    bool _vsyncAsked = false;  // what the game last asked for
    bool _vsync = false;       // what the driver gives
    bool _hidden = false;
    bool _cameBack = false;  // the last step found the game in the background
    bool _drawn = false;     // whether the last step drew
    bool _stepRan = false;   // whether the last step ran a frame of the game
    bool _failed = false;    // a scene error ended the run
    bool _finished = false;
    int _exitCode = 0;
    Clock::time_point _start;
    Clock::time_point _last;      // when the last frame began
    Clock::time_point _lastStep;  // when the last step began (it may have run no frame)
    double _frameSeconds;
};

/// Plays the game in a window until it is closed, quits, or the options' frames run out;
/// returns the exit code.
int runWindowed(const RunOptions& options, engine::Log& log, Driver* driver);
