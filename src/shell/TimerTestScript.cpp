/*
 * Resumes the count from the preferences, adds each step's time in memory and shows it; the stored
 * value lags behind until store() runs.
 */
#include "shell/TimerTestScript.h"

#include <cstdio>

#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

namespace {
constexpr const char* kTimer = "timer";        // float, the seconds counted
constexpr const char* kTimerNow = "timerNow";  // int flag, 1 once "timer" was written
}  // namespace

void TimerTestScript::onStart() {
    // The flag, not the value, tells a first launch: without it 0 is written and the flag set, so
    // a stored 0 is still read as a count.
    if (prefs().hasKey(kTimerNow)) {
        _timeNow = prefs().getFloat(kTimer);
        show();
        return;
    }
    prefs().setFloat(kTimer, 0);
    if (_timerText) _timerText->text = "SEGs: 0";
    prefs().setInt(kTimerNow, 1);
}

void TimerTestScript::onStep() {
    _timeNow += time().deltaTime();
    show();
}

void TimerTestScript::show() {
    char text[48];
    // Two decimals: 12.5 seconds read "SEGs: 12.50".
    std::snprintf(text, sizeof text, "SEGs: %.2f", _timeNow);
    if (_timerText) _timerText->text = text;
}

void TimerTestScript::store() {
    prefs().setFloat(kTimer, _timeNow);
    prefs().setInt(kTimerNow, 1);
}

void TimerTestScript::fields(engine::FieldVisitor& f) {
    f("_timerText", _timerText);
    f("_timeNow", _timeNow);
}
