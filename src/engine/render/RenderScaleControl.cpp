#include "engine/render/RenderScaleControl.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

bool RenderScaleControl::addFrame(double seconds) {
    _window.push_back(seconds);
    _windowSeconds += seconds;
    if (_windowSeconds < kWindowSeconds) return false;
    const auto middle = _window.begin() + static_cast<std::ptrdiff_t>(_window.size() / 2);
    std::nth_element(_window.begin(), middle, _window.end());
    const double median = *middle;
    _window.clear();
    _windowSeconds = 0;

    // Shading cost goes with the pixels, the square of the scale; assuming all of a frame is
    // shading overestimates a step up's cost, so a step up is never undone by the next window.
    const float up = std::min(1.0f, _scale + kStep);
    const double predicted = median * (up / _scale) * (up / _scale);
    _slow = median > _budget * kSlowShare ? _slow + 1 : 0;
    _roomy = _scale < 1.0f && predicted < _budget * kRoomyShare ? _roomy + 1 : 0;
    float next = _scale;
    if (_slow >= kSlowWindows) next = std::max(kLeast, _scale - kStep);
    if (_roomy >= kFastWindows) next = up;
    next = std::round(next * 10.0f) / 10.0f;  // no drift from repeated steps
    if (next == _scale) return false;
    _scale = next;
    _slow = _roomy = 0;
    return true;
}

}  // namespace engine::render
