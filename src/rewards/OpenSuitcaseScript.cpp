#include "rewards/OpenSuitcaseScript.h"

#include <string>

#include "platform/Fields.h"
#include "progression/AdsManager.h"

void OpenSuitcaseScript::getOnSuitcase() {
    if (_panelOB) _panelOB->setActive(true);
    if (_amountMoneyText) _amountMoneyText->text = std::to_string(_amountOfMoney);
}

void OpenSuitcaseScript::clickBtnSeeAd() {
    if (_adsMan) {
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

bool OpenSuitcaseScript::runAction(std::string_view action) {
    if (action == "clickBtnSeeAd") clickBtnSeeAd();
    else if (action == "clickGetOut") clickGetOut();
    else return false;
    return true;
}

void OpenSuitcaseScript::fields(engine::FieldVisitor& f) {
    f("_amountOfMoney", _amountOfMoney);
    f("_panelOB", _panelOB);
    f("_adsMan", _adsMan);
    f("_amountMoneyText", _amountMoneyText);
    f("upDownMov", upDownMov);
}
