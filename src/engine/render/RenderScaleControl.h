#pragma once
// Chooses the scene's render scale from the frame times: starts at 1, steps down while frames
// stay over budget (several tenths at once when they are far over it) and back up one tenth at a
// time while they stay well under it, with enough hysteresis that the
// picture never flickers between two scales. A GPU that keeps up never leaves 1.
//
// A frame below full scale pays for scaling the scene up to the window, a cost that goes with
// the window's pixels, not the scene's: a step up's prediction takes it as a share of the last
// full-scale frame. When even the lowest scale is slow and costs no less than full scale did,
// lowering the scale buys nothing: it goes back to 1 and stays there for a minute.
//
// The lowest scale keeps the scene at the pixels of a 1280x720 window at half scale: 0.5 there,
// lower on a larger window (0.3 at 2400x1080), where the fixed cost of the window's pixels
// leaves the scene less of the budget and its pixels are smaller on the screen.

#include <vector>

namespace engine::render {

class RenderScaleControl {
  public:
    static constexpr float kStep = 0.1f;
    static constexpr float kLeast = 0.5f;   // the lowest scale on a window of 1280x720 or less
    static constexpr float kLowest = 0.3f;  // and on any window
    static constexpr double kLeastScenePixels = 640.0 * 360.0;
    static constexpr double kWindowSeconds = 1.0;  // a median is taken over about this much time
    static constexpr int kSlowWindows = 2;         // this many slow windows in a row step down
    static constexpr int kFastWindows = 3;         // this many roomy windows in a row step up
    static constexpr double kSlowShare = 1.05;     // slow: the median over budget by this share
    static constexpr double kRoomyShare = 0.8;     // roomy: a step up predicted under this share
    static constexpr double kGainShare = 0.95;     // the lowest scale must save 5 % on full scale
    // The upscale's share of a full-scale frame on a software rasteriser, where scaling up
    // costs about what a tenth of the scene's pixels do.
    static constexpr double kUpscaleShare = 0.12;
    static constexpr long kHoldWindows =
        60;  // full scale is kept this long once lower bought nothing

    explicit RenderScaleControl(double budgetSeconds) : _budget(budgetSeconds) {}

    /// Takes the time one drawn frame took (input to present, without any pacing sleep); true
    /// when the scale changed.
    bool addFrame(double seconds);
    float scale() const { return _scale; }
    /// The window's drawable size, from which the lowest scale follows; until it is told, or for a
    /// window of no pixels, the lowest is kLeast.
    void setWindow(int width, int height);
    float leastScale() const { return _least; }

  private:
    double predictedUp(double median) const;

    double _budget;
    float _scale = 1.0f;
    float _least = kLeast;
    std::vector<double> _window;  // this window's frame times
    double _windowSeconds = 0;
    int _slow = 0, _roomy = 0;  // windows in a row
    double _fullScale = 0;      // the last median at scale 1
    long _windows = 0;
    long _holdUntil = 0;  // no step down before this window
};

}  // namespace engine::render
