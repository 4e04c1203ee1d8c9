/*
 * Writes the frame rate to a label at intervals of real time.
 */
#include "shell/FPSShowScript.h"

#include <string>

#include "platform/Fields.h"
#include "platform/Time.h"

void FPSShowScript::fields(engine::FieldVisitor& f) {
    f("_fpsText", _fpsText);
    f("_hudRefreshRate", _hudRefreshRate);
    f("_timer", _timer);
}

void FPSShowScript::onStep() {
    const float now = static_cast<float>(time().realTimeSinceStartup());
    if (now <= _timer) return;
    const float frame = time().realDeltaTime();
    // A zero frame time shows 0 instead of dividing by it; 0.03 seconds gives 33.3, cut to 33.
    const int rate = frame > 0.0f ? static_cast<int>(1.0f / frame) : 0;
    if (_fpsText) _fpsText->text = "FPS: " + std::to_string(rate);
    _timer = now + _hudRefreshRate;
}
