#include "skins/SkinPreview.h"

#include "platform/Fields.h"
#include "platform/Time.h"
#include "skins/SkinSelection.h"

void SkinPreview::onStep() {
    if (_view && !_models.empty()) {
        const std::string& model = _models[skins::equippedSkin(prefs(), _models.size())];
        if (_view->model != model) _view->model = model;
    }
    if (_animator) _animator->setBool("Walk", true);
    if (_turntable) _turntable->setYaw(_turntable->yaw() + degreesPerSecond * time().deltaTime());
}

void SkinPreview::fields(engine::FieldVisitor& f) {
    f("_models", _models);
    f("_view", _view);
    f("_animator", _animator);
    f("_turntable", _turntable);
    f("degreesPerSecond", degreesPerSecond);
}
