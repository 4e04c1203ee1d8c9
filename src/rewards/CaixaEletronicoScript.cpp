/*
 * Decides at scene start whether the reward button can be pressed, then reacts to the player
 * entering, to presses and to refused presses. The stored day and date feed pays, and storeToday
 * renews both when the reward is requested. Entering holds the player still until
 * getOutMonetization releases the same remembered movement. A refused press swaps the caption, and
 * a sequence puts the old one back.
 */
#include "rewards/CaixaEletronicoScript.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "ads/AdsManager.h"
#include "core/AudioManager.h"
#include "core/Refusal.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"

namespace {

std::chrono::year_month_day dateOf(const engine::DateTime& t) {
    return {std::chrono::year(t.year), std::chrono::month(static_cast<unsigned>(t.month)),
            std::chrono::day(static_cast<unsigned>(t.day))};
}

}  // namespace

// The local date of the last reward is stored beside its day of the month: with it a clock set
// back to an earlier day cannot pay that day a second time.
bool CaixaEletronicoScript::pays(int dayLastLog, const std::optional<engine::DateTime>& dateLastLog,
                                 const engine::DateTime& now, int hourToReset) {
    // Whole dates are compared here, so an equal date passes on to the day test below.
    if (dateLastLog &&
        std::chrono::sys_days(dateOf(now)) < std::chrono::sys_days(dateOf(*dateLastLog)))
        return false;
    // With day 14 stored and a reset hour of 10, the 15th at 09:59 is refused and at 10:00 pays.
    return dayLastLog != now.day && now.hour >= hourToReset;
}

void CaixaEletronicoScript::onStart() {
    audioman = AudioManager::find(world());
    _dayLastLog = prefs().getInt(keys::DayLastLog, 0);
    const bool known = prefs().hasKey(keys::DayLastLog);
    bool pressable = true;
    if (known) {
        // The stored text holds only a date, so midnight is added to give the parser a full date
        // and time. If nothing can be parsed, pays goes by the day number alone.
        const std::optional<engine::DateTime> last =
            engine::DateTime::parse(prefs().getString(keys::DateLastLog) + " 00:00:00");
        pressable = pays(_dayLastLog, last, time().now(), _hourToReset);
    } else {
        storeToday();
        _dayLastLog = time().now().day;
    }
    if (_getRewardBTN) {
        _getRewardBTN->interactable = pressable;
        const engine::Ref<CaixaEletronicoScript> self(this);
        _getRewardBTN->onRefusedPress.add([self] {
            if (self) self->refusedPress();
        });
    }
}

// Runs from the listener that onStart adds when the button is set, which is why the button is used
// here without a test.
void CaixaEletronicoScript::refusedPress() {
    feelRefusal(world(), &_getRewardBTN->sceneObject());
    auto* caption = _getRewardBTN->sceneObject().getInChildren<engine::Label>();
    if (!caption) return;
    // Kept only while empty: a second press during the wait would otherwise save the refusal text
    // as the original caption.
    if (_captionBeforeRefusal.empty()) _captionBeforeRefusal = caption->text;
    // Room for five characters and the terminator: hour 9 becomes "09:00".
    char hour[6];
    std::snprintf(hour, sizeof hour, "%02d:00", _hourToReset);
    std::string text = engine::localize(services(), "ui_come_back_at");
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, hour);
    caption->text = text;
    startSequence(showCaptionAgain());
}

engine::Sequence CaixaEletronicoScript::showCaptionAgain() {
    co_await engine::waitRealtime(kReasonShownSeconds);
    auto* caption =
        _getRewardBTN ? _getRewardBTN->sceneObject().getInChildren<engine::Label>() : nullptr;
    // When refusals overlap, the first sequence to finish restores the caption and clears the
    // saved text; a later one then finds it empty and changes nothing.
    if (caption && !_captionBeforeRefusal.empty()) caption->text = _captionBeforeRefusal;
    _captionBeforeRefusal.clear();
}

void CaixaEletronicoScript::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player)) return;
    _upMov = other.sceneObject().get<Movement>();
    if (_upMov) _upMov->canMove = false;
    if (_monetizationOB) _monetizationOB->setActive(true);
    if (audioman) audioman->Play(sounds::ATMSound);
}

void CaixaEletronicoScript::getOutMonetization() {
    if (_upMov) _upMov->canMove = true;
    if (_monetizationOB) _monetizationOB->setActive(false);
}

// The day is recorded before the advertisement starts, and nothing in this class gives it back if
// the advertisement is not finished. The amount is set on the manager before its sequence begins.
void CaixaEletronicoScript::getRewardBTN() {
    storeToday();
    if (_getRewardBTN) _getRewardBTN->interactable = false;
    if (!_adsMan) return;
    _adsMan->amountToEarnReward = _quantiaDinheiroADReward;
    _adsMan->startSequence(_adsMan->StartAdRewardNow());
}

void CaixaEletronicoScript::storeToday() {
    const engine::DateTime now = time().now();
    prefs().setInt(keys::DayLastLog, now.day);
    // The first ten characters must be the date alone, because onStart appends a time to them
    // before parsing.
    prefs().setString(keys::DateLastLog, now.toString().substr(0, 10));
}

std::function<void()> CaixaEletronicoScript::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this,
                              {{"getRewardBTN", &CaixaEletronicoScript::getRewardBTN},
                               {"getOutMonetization", &CaixaEletronicoScript::getOutMonetization}});
}

void CaixaEletronicoScript::fields(engine::FieldVisitor& f) {
    f("_monetizationOB", _monetizationOB);
    f("_quantiaDinheiroADReward", _quantiaDinheiroADReward);
    f("_hourToReset", _hourToReset);
    f("_getRewardBTN", _getRewardBTN);
    f("_adsMan", _adsMan);
    f("_dayLastLog", _dayLastLog);
    f("_upMov", _upMov);
    f("audioman", audioman);
}
