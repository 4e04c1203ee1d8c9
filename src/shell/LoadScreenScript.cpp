#include "shell/LoadScreenScript.h"

#include <algorithm>

#include "platform/Fields.h"

void LoadScreenScript::fields(engine::FieldVisitor& f) { f("numberScene", numberScene); }

void LoadScreenScript::onStart() { startSequence(loadInBackground()); }

float LoadScreenScript::barValue() const {
    if (!_load) return 0.0f;
    return std::clamp(_load->progress / 0.9f, 0.0f, 1.0f);
}

engine::Sequence LoadScreenScript::loadInBackground() {
    _load = world().loadSceneAsync(numberScene);
    while (!_load->done) co_await engine::nextFrame();
}
