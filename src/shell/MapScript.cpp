/*
 * Switches between the player's view and the map through one method, show(), where the player
 * camera and the buttons take the opposite state of the map camera and its panel.
 */
#include "shell/MapScript.h"

#include "platform/Fields.h"
#include "platform/SceneObject.h"

void MapScript::fields(engine::FieldVisitor& f) {
    f("_mapCamOB", _mapCamOB);
    f("_panelMapCam", _panelMapCam);
    f("_camPlayer", _camPlayer);
    f("_btnsToSetOff", _btnsToSetOff);
}

void MapScript::show(bool map) {
    if (_camPlayer) _camPlayer->setActive(!map);
    if (_mapCamOB) _mapCamOB->setActive(map);
    if (_panelMapCam) _panelMapCam->setActive(map);
    // Unset entries are skipped, so the rest still switch.
    for (auto& button : _btnsToSetOff)
        if (button) button->setActive(!map);
}

void MapScript::camMapOn() { show(true); }

void MapScript::camMapOff() { show(false); }

std::function<void()> MapScript::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this, {{"camMapOn", &MapScript::camMapOn}, {"camMapOff", &MapScript::camMapOff}});
}
