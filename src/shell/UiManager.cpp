#include "shell/UiManager.h"

#include <string>

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/DinheirosScript.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "platform/Application.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

void UiManager::fields(engine::FieldVisitor& f) {
    f("_moneyText", _moneyText);
    f("_textMission", _textMission);
    f("_textMissionName", _textMissionName);
    f("_missionOB", _missionOB);
    f("_touchOB", _touchOB);
}

void UiManager::onEnabled() {
    // Attached while shown, so hiding and showing the HUD keeps the balance label following.
    _moneyHandler = DinheirosScript::OnChangeMoney.add([this](int money) { UpdateUIMoney(money); });
    UpdateUIMoney(prefs().getInt(keys::Dinheiro));
}

void UiManager::onStart() {
    if (!prefs().hasKey(keys::Dinheiro)) prefs().setInt(keys::Dinheiro, kStartingMoney);
    UpdateUIMoney(prefs().getInt(keys::Dinheiro));

    if (!prefs().hasKey(keys::IndicationMove)) {
        prefs().setInt(keys::IndicationMove, 0);
        if (_touchOB) _touchOB->setActive(true);
    } else if (prefs().getInt(keys::IndicationMove) == 0 && _touchOB) {
        _touchOB->setActive(true);
    }

    if (_missionOB) _missionOB->setActive(true);
    if (_textMissionName) _textMissionName->text = "TUTORIAL 0/6";
    if (_textMission) _textMission->text = engine::localize(services(), "mission1");

    // The places store their keys when they are created, before any start step, so a first
    // launch reads the first table as locked, as every later launch before it is bought does.
    if (AudioManager* sounds = AudioManager::find(world())) {
        sounds->Play(sounds::DrumTrackMusic);
        if (prefs().getInt(keys::PlaceFirstTable) == 0) sounds->Play(sounds::AmbienceMusic);
    }
}

void UiManager::onDisabled() {
    DinheirosScript::OnChangeMoney.remove(_moneyHandler);
    _moneyHandler = 0;
}

void UiManager::UpdateUIMoney(int currentMoney) {
    if (_moneyText) _moneyText->text = std::to_string(currentMoney);
}

void UiManager::resetGame() {
    prefs().deleteAll();
    Tessel::SaveSystem::DataManager::ResetAllSaveData(saveFile());
    services().app.quitAfterReset();
}

std::function<void()> UiManager::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this, {{"resetGame", &UiManager::resetGame}});
}
