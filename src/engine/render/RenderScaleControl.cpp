#include "engine/render/RenderScaleControl.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

int RenderScaleControl::index(float scale) {
    return std::clamp(static_cast<int>(std::lround((scale - kLeast) / kStep)), 0, kScales - 1);
}

double RenderScaleControl::byPixels(float scale, double median) const {
    // Shading goes with the pixels, the square of the scale; taking all but the upscale as
    // shading overestimates a step up's cost, so a step up is never undone by the next window.
    const double upscale = kUpscaleShare * _fullScale;
    const double shading = std::max(0.0, median - (_scale < 1.0f ? upscale : 0.0));
    return shading * (scale / _scale) * (scale / _scale) + (scale < 1.0f ? upscale : 0.0);
}

double RenderScaleControl::stepRatio(int lower) const {
    const StepRatio& step = _stepRatio[lower];
    return step.ratio > 0 && _windows - step.window <= kRememberWindows ? step.ratio : 0.0;
}

double RenderScaleControl::predictedDown(double median) const {
    const int here = index(_scale);
    if (here > 0 && stepRatio(here - 1) > 0) return median * stepRatio(here - 1);
    return byPixels(std::max(kLeast, _scale - kStep), median);
}

double RenderScaleControl::predictedUp(double median) const {
    const int here = index(_scale);
    if (here < kScales - 1 && stepRatio(here) > 0) return median / stepRatio(here);
    return byPixels(std::min(1.0f, _scale + kStep), median);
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

    const int here = index(_scale);
    ++_windows;
    if (_scale == 1.0f) _fullScale = median;
    if (_beforeStep > 0) {  // the first window after a step: what the step did
        const int lower = std::min(here, _steppedFrom);
        _stepRatio[lower] = {here == lower ? median / _beforeStep : _beforeStep / median, _windows};
        _beforeStep = 0;
    }

    const bool downHelps = _scale > kLeast && predictedDown(median) < median * kGainShare;
    const bool upCostsNoMore = _scale < 1.0f && here < kScales - 1 && stepRatio(here) >= 1.0;
    _slow = median > _budget * kSlowShare && downHelps ? _slow + 1 : 0;
    _roomy = _scale < 1.0f && predictedUp(median) < _budget * kRoomyShare ? _roomy + 1 : 0;
    float next = _scale;
    if (_slow >= kSlowWindows) next = std::max(kLeast, _scale - kStep);
    if (_roomy >= kFastWindows || upCostsNoMore) next = std::min(1.0f, _scale + kStep);
    next = std::round(next * 10.0f) / 10.0f;  // no drift from repeated steps
    if (next == _scale) return false;
    _steppedFrom = here;
    _beforeStep = median;
    _scale = next;
    _slow = _roomy = 0;
    return true;
}

}  // namespace engine::render
