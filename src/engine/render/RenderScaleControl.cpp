#include "engine/render/RenderScaleControl.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

double RenderScaleControl::predictedUp(double median) const {
    // Shading goes with the pixels, the square of the scale; taking all but the upscale as
    // shading overestimates a step up's cost, so a step up is never undone by the next window.
    const float up = std::min(1.0f, _scale + kStep);
    const double upscale = kUpscaleShare * _fullScale;
    const double shading = std::max(0.0, median - upscale);
    return shading * (up / _scale) * (up / _scale) + (up < 1.0f ? upscale : 0.0);
}

bool RenderScaleControl::addFrame(double seconds) {
    _window.push_back(seconds);
    _windowSeconds += seconds;
    if (_windowSeconds < kWindowSeconds) return false;
    const auto middle = _window.begin() + static_cast<std::ptrdiff_t>(_window.size() / 2);
    std::nth_element(_window.begin(), middle, _window.end());
    const double median = *middle;
    _window.clear();
    _windowSeconds = 0;
    ++_windows;
    if (_scale == 1.0f) _fullScale = median;

    const bool slow = median > _budget * kSlowShare;
    _slow = slow && _windows >= _holdUntil ? _slow + 1 : 0;
    _roomy = _scale < 1.0f && predictedUp(median) < _budget * kRoomyShare ? _roomy + 1 : 0;
    float next = _scale;
    if (_slow >= kSlowWindows) {
        if (_scale > kLeast) {
            next = std::max(kLeast, _scale - kStep);
        } else if (_fullScale > 0 && _fullScale * kGainShare <= median) {
            next = 1.0f;  // the lowest scale is no cheaper than full scale was
            _holdUntil = _windows + kHoldWindows;
        }
    }
    if (_roomy >= kFastWindows) next = std::min(1.0f, _scale + kStep);
    next = std::round(next * 10.0f) / 10.0f;  // no drift from repeated steps
    if (next == _scale) return false;
    _scale = next;
    _slow = _roomy = 0;
    return true;
}

}  // namespace engine::render
