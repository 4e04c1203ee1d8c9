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

void RenderScaleControl::setWindow(int width, int height) {
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    if (pixels <= 0) return;
    // Up to the next tenth, so that the lowest scale is one of the steps.
    const double least = std::ceil(std::sqrt(kLeastScenePixels / pixels) * 10.0 - 1e-3) / 10.0;
    _least = std::clamp(static_cast<float>(least), kLowest, kLeast);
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
    float next = std::max(_scale, _least);  // the window may have shrunk under this scale
    if (_slow >= kSlowWindows) {
        if (_scale > _least) {
            // A step, or further where the frames are much too slow: down to the tenth at which
            // the pixels alone would fit the budget (the fixed costs only make that low enough).
            const double fits = _scale * std::sqrt(_budget / median);
            const auto tenth = static_cast<float>(std::floor(fits * 10.0 + 1e-3) / 10.0);
            next = std::max(_least, std::min(_scale - kStep, tenth));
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
