/*
 * Fills a machine with coins as time passes, up to a limit, and pays them out through an
 * advertisement. The seconds gathered are the source and the coin count is derived from them by
 * heldFor; onStart adds the time spent away and onStep the time in play. Touching the machine ties
 * the panel to it and sets on, which lets onStep refresh the display until getOutReward. A
 * successful advertisement hands over the amount, then empties and stores the machine.
 */
#include "rewards/MiniGamesScript.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ads/AdsManager.h"
#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

int MiniGamesScript::heldFor(float seconds) {
    // Whole minutes, cut toward zero; more than an int holds counts as the most it holds.
    const double minutes = std::floor(std::max(0.0, static_cast<double>(seconds)) / 60.0);
    // The cap is applied while the value is still a double, because converting one too large for
    // an int is undefined, and it is divided by the rate so the multiplication cannot overflow. At
    // 150 seconds, 2 whole minutes are paid.
    return static_cast<int>(std::min(minutes, static_cast<double>(INT_MAX / kCoinsPerMinute))) *
           kCoinsPerMinute;
}

void MiniGamesScript::onCreated() {
    // The machine's name is part of each key, so it must be set before this runs, and machines
    // with the same name would share their stored time.
    _clock = AwayClock(keys::withSuffix(keys::TurnOffMiniGamePrefix, nameOfGame),
                       keys::withSuffix(keys::TurnOffMiniGameUtcPrefix, nameOfGame));
}

void MiniGamesScript::onStart() {
    audioMan = AudioManager::find(world());
    if (!_clock.stored(prefs())) return;  // first start: the scene's values stand
    secondsPassedTurnOff =
        prefs().getFloat(keys::withSuffix(keys::NumberFloatTurnOffPrefix, nameOfGame));
    if (!std::isfinite(secondsPassedTurnOff))
        secondsPassedTurnOff = 0;  // a damaged value would never fill again
    // A clock set back since then counts no time away: the machine neither loses coins nor fills
    // twice.
    secondsPassedTurnOff +=
        static_cast<float>(_clock.secondsAway(prefs(), time(), log(), "Machine " + nameOfGame));
    // A long absence can be worth far more than the limit, so a full machine is set to exactly the
    // limit instead of the value from heldFor.
    if (secondsPassedTurnOff / 60.0f * kCoinsPerMinute >= static_cast<float>(_maxMoneyHold)) {
        _moneyHoldingNow = _maxMoneyHold;
        if (_spriteMoney) _spriteMoney->setActive(true);
    } else {
        _moneyHoldingNow = heldFor(secondsPassedTurnOff);
    }
}

void MiniGamesScript::onStep() {
    // Read before this step's time is added, so the step that reaches the limit still shows the
    // machine as filling; the coin sprite and the full text follow one step later. Once full, the
    // seconds stop growing.
    const bool full = _moneyHoldingNow >= _maxMoneyHold;
    if (!full) {
        secondsPassedTurnOff += time().deltaTime();
        _moneyHoldingNow = heldFor(secondsPassedTurnOff);
    } else if (_spriteMoney && !_spriteMoney->activeSelf()) {
        _spriteMoney->setActive(true);
    }
    // Only a machine whose panel is open writes to it; others would overwrite its figures on each
    // step.
    if (on) showPanelState(full);
}

void MiniGamesScript::showPanelState(bool full) {
    if (_acumulandoText)
        _acumulandoText->text = engine::localize(services(), full ? "cheio" : "acumulando");
    // This runs on each step while the panel is open, so without the waiting flag it would enable
    // the button again during the advertisement.
    if (_getRewardBTN)
        _getRewardBTN->interactable = !waitingForAd && (full || _moneyHoldingNow != 0);
    if (_amountOfMoneyText)
        _amountOfMoneyText->text =
            std::to_string(_moneyHoldingNow) + "/" + std::to_string(_maxMoneyHold);
    if (_sliderOB) {
        _sliderOB->maxValue = static_cast<float>(_maxMoneyHold);
        _sliderOB->value = static_cast<float>(_moneyHoldingNow);
    }
}

void MiniGamesScript::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player)) return;
    // The key carries no machine name, so the explanation appears at the first machine touched and
    // not again at the others.
    if (!prefs().hasKey(keys::EncostouMiniGames)) {
        prefs().setInt(keys::EncostouMiniGames, 1);
        if (_panelCantDo) _panelCantDo->setActive(true);
        if (_panelCantDoImage) _panelCantDoImage->picture = _panelCantDoSprite;
        if (_cantDoText) _cantDoText->text = engine::localize(services(), "explicacaofliperama");
    }
    if (_imageMiniGame) _imageMiniGame->picture = _spriteMini;
    // The panel's buttons are shared: the machine touched last owns them.
    const engine::Ref<MiniGamesScript> self(this);
    // Old listeners go first; otherwise one press would also collect from machines touched
    // earlier, or run twice after a second visit.
    if (_getRewardBTN) {
        _getRewardBTN->removeAllListeners();
        _getRewardBTN->onClick.add([self] {
            if (self) self->getRewardBTN();
        });
    }
    if (_voltarBTN) {
        _voltarBTN->removeAllListeners();
        _voltarBTN->onClick.add([self] {
            if (self) self->getOutReward();
        });
    }
    if (_rewardOB) _rewardOB->setActive(true);
    _upDownMov = other.sceneObject().get<Movement>();
    if (_upDownMov) _upDownMov->canMove = false;
    on = true;
    if (_titleText) _titleText->text = engine::localize(services(), nameOfGame);
    if (audioMan)
        audioMan->Play(nameOfGame == keys::VendingMachineName ? sounds::MaquinaVendasSound
                                                              : sounds::ArcadeSound);
}

void MiniGamesScript::getRewardBTN() {
    if (_getRewardBTN) _getRewardBTN->interactable = false;
    if (!_adsMan) return;
    waitingForAd = true;
    const engine::Ref<MiniGamesScript> self(this);
    // The first callback pays and empties the machine, reading the coins held at that moment
    // rather than at the press. The second only lifts the waiting flag, so the coins stay and the
    // button can be used again.
    _adsMan->seeAdMiniGames({[self] {
                                 if (!self) return;
                                 // The amount must be copied before empty sets it to zero.
                                 self->_adsMan->amountToEarnReward = self->_moneyHoldingNow;
                                 self->empty();
                             },
                             [self] {
                                 if (self) self->waitingForAd = false;
                             }});
}

void MiniGamesScript::empty() {
    waitingForAd = false;
    secondsPassedTurnOff = 0;
    _moneyHoldingNow = 0;
    store();  // the empty machine and its moment together, so a game killed now does not refill it
    if (_spriteMoney) _spriteMoney->setActive(false);
}

void MiniGamesScript::getOutReward() {
    if (_upDownMov) _upDownMov->canMove = true;
    // From here onStep leaves the panel alone, though the machine keeps filling.
    on = false;
    if (_rewardOB) _rewardOB->setActive(false);
}

// The moment and the seconds belong together, since onStart adds the time since that moment to the
// stored seconds. With 120 seconds stored and a return 300 seconds later, the machine resumes at
// 420, or seven minutes' worth.
void MiniGamesScript::store() {
    _clock.store(prefs(), time());
    prefs().setFloat(keys::withSuffix(keys::NumberFloatTurnOffPrefix, nameOfGame),
                     secondsPassedTurnOff);
}

std::function<void()> MiniGamesScript::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this,
                              {{"getRewardBTN", &MiniGamesScript::getRewardBTN},
                               {"getOutReward", &MiniGamesScript::getOutReward}});
}

void MiniGamesScript::fields(engine::FieldVisitor& f) {
    f("_maxMoneyHold", _maxMoneyHold);
    f("_moneyHoldingNow", _moneyHoldingNow);
    f("nameOfGame", nameOfGame);
    f("_getRewardBTN", _getRewardBTN);
    f("_voltarBTN", _voltarBTN);
    f("_amountOfMoneyText", _amountOfMoneyText);
    f("_rewardOB", _rewardOB);
    f("_adsMan", _adsMan);
    f("_sliderOB", _sliderOB);
    f("_acumulandoText", _acumulandoText);
    f("_titleText", _titleText);
    f("_spriteMoney", _spriteMoney);
    f("_imageMiniGame", _imageMiniGame);
    f("_spriteMini", _spriteMini);
    f("_panelCantDo", _panelCantDo);
    f("_panelCantDoImage", _panelCantDoImage);
    f("_panelCantDoSprite", _panelCantDoSprite);
    f("_cantDoText", _cantDoText);
    f("audioMan", audioMan);
    f("secondsPassedTurnOff", secondsPassedTurnOff);
    f("_upDownMov", _upDownMov);
    f("on", on);
    f("waitingForAd", waitingForAd);
}
