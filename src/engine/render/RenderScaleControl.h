#pragma once
// Chooses the scene's render scale from the frame times: starts at 1, steps down while frames
// stay over budget and back up while they stay well under it, with enough hysteresis that the
// picture never flickers between two scales. A GPU that keeps up never leaves 1.
//
// A frame below full scale pays for scaling the scene up to the window, a cost that goes with
// the window's pixels, not the scene's: the prediction takes it as a share of the last
// full-scale frame. Once a step has been taken, the measured ratio of the two scales' costs
// beats the prediction for a minute: a step down that bought nothing is undone at once and not
// tried again before then (a noisy second may have misjudged it).

#include <array>
#include <vector>

namespace engine::render {

class RenderScaleControl {
  public:
    static constexpr float kStep = 0.1f;
    static constexpr float kLeast = 0.5f;
    static constexpr double kWindowSeconds = 1.0;  // a median is taken over about this much time
    static constexpr int kSlowWindows = 2;         // this many slow windows in a row step down
    static constexpr int kFastWindows = 3;         // this many roomy windows in a row step up
    static constexpr double kSlowShare = 1.05;     // slow: the median over budget by this share
    static constexpr double kRoomyShare = 0.8;     // roomy: a step up predicted under this share
    static constexpr double kGainShare = 0.95;     // a step down must save at least 5 %
    // The upscale's share of a full-scale frame on a software rasteriser, where scaling up
    // costs about what a tenth of the scene's pixels do.
    static constexpr double kUpscaleShare = 0.12;
    static constexpr long kRememberWindows = 60;  // a measured step ratio is trusted this long

    explicit RenderScaleControl(double budgetSeconds) : _budget(budgetSeconds) {}

    /// Takes the time one drawn frame took (input to present, without any pacing sleep); true
    /// when the scale changed.
    bool addFrame(double seconds);
    float scale() const { return _scale; }

  private:
    static constexpr int kScales = 6;  // 0.5, 0.6, ... 1
    static int index(float scale);
    // The cost of a frame at the scale one step below or above the current one.
    double predictedDown(double median) const;
    double predictedUp(double median) const;
    double byPixels(float scale, double median) const;

    double _budget;
    float _scale = 1.0f;
    std::vector<double> _window;  // this window's frame times
    double _windowSeconds = 0;
    int _slow = 0, _roomy = 0;  // windows in a row
    double _fullScale = 0;      // the last median at scale 1
    double _beforeStep = 0;     // the last median before the scale changed, 0 after a window
    int _steppedFrom = -1;      // the scale's index before the last change
    struct StepRatio {
        double ratio = 0;  // the measured cost of scale i over scale i + 1
        long window = 0;   // when it was measured
    };
    double stepRatio(int lower) const;  // 0 when not measured lately
    std::array<StepRatio, kScales - 1> _stepRatio{};
    long _windows = 0;
};

}  // namespace engine::render
