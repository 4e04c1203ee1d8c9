/*
 * Runs a timed boost that doubles what tables and riders pay, followed by a wait before the button
 * works again. Pressing the button asks the broker for an advertisement, and its success callback
 * enters startBoost; without a broker the boost starts directly. Two countdowns start together
 * there: _secsDurationNow for the boost and _secsToPress for the button. onStep advances both and
 * moves the slider, animator and text between ready, running and locked. The wait is stored with
 * its moment, so onStart can subtract the time the game was closed.
 */
#include "progression/DoubleMoneyScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "core/AnimatorParams.h"
#include "core/StoredKeys.h"
#include "dining/ClientGeneral.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "staff/MotoboyScript.h"

void DoubleMoneyScript::onStart() {
    // Only the wait survives a restart; a boost that was still running does not resume.
    _secsDurationNow = 0;
    _secsToPress = prefs().getFloat(keys::SecsToPressDouble, 0);
    // With 300 seconds stored and 120 seconds away, 180 remain. A longer absence goes below 0 and
    // makes the button ready at once.
    _secsToPress -= static_cast<float>(_clock.secondsAway(prefs(), time(), log(), "Double money"));
    if (_secsToPress <= 0) {
        _secsToPress = 0;
        if (_btnToPress) _btnToPress->interactable = true;
        canPress = true;
        if (_sliderTimer) _sliderTimer->value = _secsDuration;
    } else {
        setAnimator(false, true);
        if (timeText) timeText->sceneObject().setActive(true);
        if (_btnToPress) _btnToPress->interactable = false;
        if (_sliderTimer) _sliderTimer->value = 0;
    }
}

void DoubleMoneyScript::pressBTNDoubleMoney() {
    if (!_adsMan) return startBoost();
    // A second press during the request is ignored, so one advertisement is asked for at a time.
    if (waitingForAd) return;
    waitingForAd = true;
    canPress = false;
    if (_btnToPress) _btnToPress->interactable = false;
    // The callbacks may run after this component is gone, so they hold a Ref and test it before
    // use instead of capturing this.
    const engine::Ref<DoubleMoneyScript> self(this);
    _adsMan->seeAdDoubleMoney({[self] {
                                   if (self) self->startBoost();
                               },
                               [self] {
                                   if (!self) return;
                                   self->waitingForAd =
                                       false;  // nothing was spent: the button comes back
                                   self->canPress = true;
                                   if (self->_btnToPress) self->_btnToPress->interactable = true;
                               }});
}

void DoubleMoneyScript::startBoost() {
    waitingForAd = false;
    setAnimator(true, false);
    setPayers(true);
    if (_btnToPress) _btnToPress->interactable = false;
    canPress = false;
    doubleMoney = true;
    // The wait runs alongside the boost, not after it: with a wait of 300 seconds and a boost of
    // 60, 240 remain when the boost ends.
    _secsToPress = _secsToNextButtonPress;
    _secsDurationNow = _secsDuration;
    if (timeText) timeText->sceneObject().setActive(true);
    store();  // the cool-down and its moment together, so a game killed now still waits it out
}

void DoubleMoneyScript::onStep() {
    // While the advertisement is out _secsToPress is still 0, so going on would reach the ready
    // branch below and enable the button again.
    if (waitingForAd) return;
    const float dt = time().deltaTime();
    if (_secsToPress > 0) {
        _secsToPress -= dt;
    } else {
        _secsToPress = 0;
        if (_btnToPress) _btnToPress->interactable = true;
        canPress = true;
        if (timeText) timeText->sceneObject().setActive(false);
        setAnimator(false, false);
        if (_sliderTimer) _sliderTimer->value = _secsDuration;
    }
    // Once the button is ready this return also skips the boost's countdown and its end, so
    // _secsToNextButtonPress has to be longer than _secsDuration.
    if (canPress) return;
    if (_secsDurationNow > 0) {
        _secsDurationNow -= dt;
        // The slider was filled to _secsDuration while the button was ready, so taking off the
        // same dt keeps it level with the boost's remaining time.
        if (_sliderTimer) _sliderTimer->value -= dt;
        setAnimator(true, false);
    } else if (doubleMoney) {
        // Clearing the flag makes this branch run once per boost, on the first step after the time
        // has run out.
        doubleMoney = false;
        if (_sliderTimer) _sliderTimer->value = 0;
        setAnimator(false, true);
        setPayers(false);
        if (timeText) timeText->sceneObject().setActive(true);
    }
    if (!timeText) return;
    if (doubleMoney) {
        char seconds[32];
        // The last countdown step can pass below 0 while the boost still counts as running; the
        // clamp keeps a negative number off the display.
        std::snprintf(seconds, sizeof seconds, "%.1f", std::max(0.0f, _secsDurationNow));
        timeText->text = seconds + engine::localize(services(), "segs");
    } else {
        timeText->text = minutesAndSeconds(_secsToPress);
    }
}

std::string DoubleMoneyScript::minutesAndSeconds(float seconds) {
    // Rounding up keeps 0:00 from showing while time remains: 61.2 seconds becomes 62 and reads
    // 1:02, and 0.3 reads 0:01.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

void DoubleMoneyScript::setPayers(bool doubled) {
    for (const engine::Ref<ClientGeneral>& table : _clientsScript)
        if (table) table->doubleMoney = doubled;
    for (const engine::Ref<MotoboyScript>& rider : _motoboysScipt)
        if (rider) rider->doubleMoney = doubled;
}

void DoubleMoneyScript::setAnimator(bool running, bool locked) {
    if (!_sliderAnimator) return;
    // Running and locked are not set together by the callers; with both false the animator shows
    // the ready state.
    _sliderAnimator->setBool(anim::Double, running);
    _sliderAnimator->setBool(anim::Desativado, locked);
}

void DoubleMoneyScript::store() {
    // The moment and the remaining wait belong together: the next start subtracts the time since
    // the one from the other, so storing only one would give a wrong wait.
    _clock.store(prefs(), time());
    prefs().setFloat(keys::SecsToPressDouble, _secsToPress);
}

std::function<void()> DoubleMoneyScript::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this,
                              {{"pressBTNDoubleMoney", &DoubleMoneyScript::pressBTNDoubleMoney}});
}

void DoubleMoneyScript::fields(engine::FieldVisitor& f) {
    f("_btnToPress", _btnToPress);
    f("_clientsScript", _clientsScript);
    f("_motoboysScipt", _motoboysScipt);
    f("_secsDuration", _secsDuration);
    f("_secsToNextButtonPress", _secsToNextButtonPress);
    f("_adsMan", _adsMan);
    f("timeText", timeText);
    f("_sliderTimer", _sliderTimer);
    f("_sliderAnimator", _sliderAnimator);
    f("_secsToPress", _secsToPress);
    f("_secsDurationNow", _secsDurationNow);
    f("canPress", canPress);
    f("doubleMoney", doubleMoney);
    f("waitingForAd", waitingForAd);
}
