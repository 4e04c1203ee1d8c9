#pragma once
// Chooses the scene's render scale from the frame times: starts at 1, steps down while frames
// stay over budget and back up while they stay well under it, with enough hysteresis that the
// picture never flickers between two scales. A GPU that keeps up never leaves 1.

#include <vector>

namespace engine::render {

class RenderScaleControl {
  public:
    static constexpr float kStep = 0.1f;
    static constexpr float kLeast = 0.6f;
    static constexpr double kWindowSeconds = 1.0;  // a median is taken over about this much time
    static constexpr int kSlowWindows = 2;         // this many slow windows in a row step down
    static constexpr int kFastWindows = 3;         // this many roomy windows in a row step up
    static constexpr double kSlowShare = 1.05;     // slow: the median over budget by this share
    static constexpr double kRoomyShare = 0.8;     // roomy: a step up predicted under this share

    explicit RenderScaleControl(double budgetSeconds) : _budget(budgetSeconds) {}

    /// Takes the time one drawn frame took (input to present, without any pacing sleep); true
    /// when the scale changed.
    bool addFrame(double seconds);
    float scale() const { return _scale; }

  private:
    double _budget;
    float _scale = 1.0f;
    std::vector<double> _window;  // this window's frame times
    double _windowSeconds = 0;
    int _slow = 0, _roomy = 0;  // windows in a row
};

}  // namespace engine::render
