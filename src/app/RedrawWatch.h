#pragma once
// Tells the windowed runner which steps must run a frame of the game. While the game's clock runs
// every step does, since animations move with it. With the clock stopped (an advertisement, a
// panel over a paused scene) only what runs on real time can change the picture (a countdown,
// the frame-rate label), so a step runs a frame only after input, or once kStillFrameSeconds have
// passed since the last one; the renderer then draws it only if its picture changed.

namespace engine {
class World;
struct FrameInput;
}  // namespace engine

class RedrawWatch {
  public:
    static constexpr double kStillFrameSeconds =
        0.1;  // real seconds between two frames of a stopped clock without input

    /// Whether the step at `realTime` (the runner's clock in seconds) with this input must run a
    /// frame of the game and draw it.
    bool needsFrame(const engine::FrameInput& input, double realTime) const;
    /// The step at `realTime` ran a frame of the world: call after the game's frame.
    void ran(engine::World& world, double realTime);
    /// Whether the clock stood still in the last frame run: steps then wait for input.
    bool clockStopped() const { return _clockStopped; }
    /// When the next frame of a stopped clock is due without input, on the runner's clock.
    double stillFrameDue() const { return _ranAt + kStillFrameSeconds; }

  private:
    bool _clockStopped = false;  // after the last frame run
    double _ranAt = 0;
};
