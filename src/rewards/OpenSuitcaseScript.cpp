/*
 * Prices a suitcase, shows the offer and turns the player's answer into a request for an
 * advertisement or a refusal. getOnSuitcase leaves the amount in _amountOfMoney, which the label
 * shows and the advertisement request later reads, so both name the same sum. Both buttons end in
 * close().
 */
#include "rewards/OpenSuitcaseScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "progression/RoomIncome.h"
#include "staff/Rooms.h"

void OpenSuitcaseScript::getOnSuitcase(std::optional<glm::vec3> where) {
    if (_secondsOfIncomeMax > 0) {
        const engine::SceneObject* room = where ? staff::Floors(world()).under(*where) : nullptr;
        // Visits per minute times pieces per visit times coins per piece, over 60: 3 visits of 4
        // pieces at 5 coins make 60 coins a minute, 1 a second. A drawn span of 90 seconds then
        // offers 90 coins, or 100 if that is the minimum.
        const float coinsPerSecond =
            room_income::tableVisitsPerMinute(world(), _secondsPerVisit, room) *
            room_income::piecesPerTableVisit(world(), prefs(), room) *
            static_cast<float>(_pieceValue) / 60.0f;
        const float seconds = random().range(_secondsOfIncomeMin, _secondsOfIncomeMax);
        _amountOfMoney =
            std::max(_minimumAmount, static_cast<int>(std::lround(coinsPerSecond * seconds)));
    }
    if (_panelOB) _panelOB->setActive(true);
    if (_amountMoneyText) _amountMoneyText->text = std::to_string(_amountOfMoney);
}

void OpenSuitcaseScript::clickBtnSeeAd() {
    if (_adsMan) {
        // Set before the call, which takes no amount of its own.
        _adsMan->amountToEarnReward = _amountOfMoney;
        _adsMan->seeAdMaleta();
    }
    close();
}

void OpenSuitcaseScript::clickGetOut() { close(); }

void OpenSuitcaseScript::close() {
    if (_panelOB) _panelOB->setActive(false);
    if (upDownMov) upDownMov->canMove = true;
}

std::function<void()> OpenSuitcaseScript::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this,
                              {{"clickBtnSeeAd", &OpenSuitcaseScript::clickBtnSeeAd},
                               {"clickGetOut", &OpenSuitcaseScript::clickGetOut}});
}

void OpenSuitcaseScript::fields(engine::FieldVisitor& f) {
    f("_amountOfMoney", _amountOfMoney);
    f("_secondsOfIncomeMin", _secondsOfIncomeMin);
    f("_secondsOfIncomeMax", _secondsOfIncomeMax);
    f("_minimumAmount", _minimumAmount);
    f("_secondsPerVisit", _secondsPerVisit);
    f("_pieceValue", _pieceValue);
    f("_panelOB", _panelOB);
    f("_adsMan", _adsMan);
    f("_amountMoneyText", _amountMoneyText);
    f("upDownMov", upDownMov);
}
