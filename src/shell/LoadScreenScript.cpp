/*
 * Starts a scene load and polls it frame by frame to move the bar until it is done.
 */
#include "shell/LoadScreenScript.h"

#include <algorithm>

#include "platform/Fields.h"

void LoadScreenScript::fields(engine::FieldVisitor& f) {
    f("numberScene", numberScene);
    f("slider", slider);
}

void LoadScreenScript::onStart() { startSequence(loadInBackground()); }

float LoadScreenScript::barValue(float progress) {
    return std::clamp(progress / kSwitchInProgress, 0.0f, 1.0f);
}

engine::Sequence LoadScreenScript::loadInBackground() {
    std::shared_ptr<const engine::SceneLoad> load = world().loadSceneAsync(numberScene);
    while (!load->done) {
        if (slider) slider->value = barValue(load->progress);
        // Hands control back each round; without it the loop would hold the thread.
        co_await engine::nextFrame();
    }
}
