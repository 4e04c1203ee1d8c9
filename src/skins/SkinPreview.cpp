/*
 * Keeps a previewed character in step with the stored skin choice: each step looks up the equipped
 * skin's model, sets the walk flag and turns the turntable along a sine around the yaw read at
 * start.
 */
#include "skins/SkinPreview.h"

#include <cmath>

#include "core/AnimatorParams.h"
#include "platform/Fields.h"
#include "platform/Time.h"
#include "skins/SkinSelection.h"

void SkinPreview::onStart() {
    if (_turntable) _facing = _turntable->yaw();
}

void SkinPreview::onStep() {
    if (_view && !_models.empty()) {
        const std::string& model = _models[skins::equippedSkin(prefs(), _models.size())];
        if (_view->model != model) _view->model = model;
    }
    if (_animator) _animator->setBool(anim::Walk, true);
    if (!_turntable || swingSeconds <= 0) return;
    constexpr float kTwoPi = 6.2831853f;
    // The time wraps at one period, so it stays small however long the scene runs. With 8 seconds
    // and 40 degrees, second 2 gives the full +40 and second 6 gives -40.
    _swingTime = std::fmod(_swingTime + time().deltaTime(), swingSeconds);
    _turntable->setYaw(_facing + swingDegrees * std::sin(kTwoPi * _swingTime / swingSeconds));
}

void SkinPreview::fields(engine::FieldVisitor& f) {
    f("_models", _models);
    f("_view", _view);
    f("_animator", _animator);
    f("_turntable", _turntable);
    f("swingDegrees", swingDegrees);
    f("swingSeconds", swingSeconds);
    f("_swingTime", _swingTime);
}
