/*
 * Retires the movement hint once the player walks. Each step polls `upDownMov`, and the first
 * walking step starts a sequence that triggers the end animation, waits, stores the dismissal and
 * hides the object.
 */
#include "player/JoystickPress.h"

#include "core/AnimatorParams.h"
#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"

void JoystickPress::fields(engine::FieldVisitor& f) {
    f("_IndicationOB", _IndicationOB);
    f("_indicationOBAnim", _indicationOBAnim);
    f("upDownMov", upDownMov);
    f("canDo", canDo);
}

void JoystickPress::onStart() {
    if (prefs().getInt(keys::IndicationMove) == 1 && _IndicationOB) _IndicationOB->setActive(false);
}

void JoystickPress::onStep() {
    if (!upDownMov || upDownMov->isNotWalking || canDo) return;
    // Set before the sequence starts, so walking steps during the wait cannot start another.
    canDo = true;
    startSequence(dismissHint());
}

engine::Sequence JoystickPress::dismissHint() {
    if (_indicationOBAnim) _indicationOBAnim->setBool(anim::EndAnim, true);
    co_await engine::wait(kHintSeconds);
    prefs().setInt(keys::IndicationMove, 1);
    if (_IndicationOB) _IndicationOB->setActive(false);
}
