#pragma once
// Tells the windowed runner when a frame cannot show anything new, so that it is not drawn: the
// game's clock stands still (a panel over a paused scene), no input came, and no object moved,
// appeared, disappeared or changed a field since the last drawn frame. While the clock runs,
// animations move with it, so every frame is drawn.

#include <cstdint>
#include <optional>

namespace engine {
class World;
struct FrameInput;
}  // namespace engine

class RedrawWatch {
  public:
    static constexpr double kLongestStill =
        1.0;  // real seconds: a still picture is drawn again this often

    /// Whether the frame just run must be drawn: call once per frame, after the game's frame.
    /// `realTime` is the runner's clock in seconds.
    bool needsDrawing(engine::World& world, const engine::FrameInput& input, double realTime);
    /// The next frame is drawn whatever it shows (the window was resized, exposed or came back).
    void invalidate() { _invalid = true; }

  private:
    bool _invalid = false;
    double _gameTime = -1;  // of the drawn picture
    std::optional<std::uint64_t>
        _fingerprint;  // of the drawn picture, taken when the clock stood still
    double _drawnAt = 0;
};

/// A hash of what the world shows: every shown object's world placement and every component's
/// enabled flag and fields.
std::uint64_t pictureFingerprint(engine::World& world);
