#include "shell/TutorialScript.h"

#include <glm/glm.hpp>
#include <string>

#include "core/StoredKeys.h"
#include "dining/GrabMoneyScript.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/World.h"

namespace {
const std::string_view kFlags[] = {keys::Arrow0, keys::Arrow1, keys::Arrow2, keys::Arrow3, keys::Arrow4, keys::Arrow5};
}

bool TutorialScript::flag(std::string_view key, int value) const { return prefs().getInt(key) == value; }

void TutorialScript::onStart() {
    if (flag(keys::Arrow5, 1)) {
        endTutorial();
        return;
    }
    // An unfinished tutorial starts again from step 1 at every launch.
    for (std::size_t i = 0; i < _prefabsArrows.size(); ++i) prefs().setInt("arrow" + std::to_string(i), 0);
    can = true;
    if (_ArrowPlayer) _ArrowPlayer->setActive(true);
    if (_panelMission) _panelMission->setActive(true);
    startSequence(tutorialAnim());
}

void TutorialScript::onStep() {
    if (!can || _prefabsArrows.size() < kMarkers) return;
    if (_ArrowPlayer && _player) _ArrowPlayer->setPosition(_player->position() + glm::vec3(0, 0.08f, 0));
    if (flag(kFlags[0], 0) && _prefabsArrows[0]) pointAt(0);
    if (flag(kFlags[0], 1)) {
        destroyMarker(0);
        if (_prefabsArrows[1]) showMarker(1);
    }
    if (flag(kFlags[1], 1)) {
        destroyMarker(1);
        if (_prefabsArrows[2]) showMarker(2);
    }
    if (flag(kFlags[2], 1)) {
        destroyMarker(2);
        if (flag(kFlags[3], 0)) pointAtCash();
    }
    if (flag(kFlags[3], 1) && _prefabsArrows[3]) showMarker(3);
    if (flag(kFlags[4], 1)) {
        destroyMarker(3);
        showMarker(4);
    }
    if (flag(kFlags[5], 1)) endTutorial();
    if (canAnim) startSequence(tutorialAnim());
}

void TutorialScript::showMarker(int marker) {
    if (!_prefabsArrows[marker]) return;
    _prefabsArrows[marker]->setActive(true);
    pointAt(marker);
}

void TutorialScript::pointAt(int marker) {
    if (_prefabsArrows[marker]) pointToward(_prefabsArrows[marker]->position());
}

void TutorialScript::pointAtCash() {
    if (!_ArrowPlayer) return;
    const GrabMoneyScript* nearest = nullptr;
    float nearestDistance = 0;
    for (const GrabMoneyScript* cash : world().findComponents<GrabMoneyScript>()) {
        const float distance = glm::distance(_ArrowPlayer->position(), cash->sceneObject().position());
        if (!nearest || distance < nearestDistance) {
            nearest = cash;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        pointToward(nearest->sceneObject().position());
    } else {
        _ArrowPlayer->setActive(false);
    }
}

void TutorialScript::pointToward(glm::vec3 goal) {
    if (!_ArrowPlayer) return;
    if (glm::distance(_ArrowPlayer->position(), goal) <= kHideWithin) {
        _ArrowPlayer->setActive(false);
        return;
    }
    _ArrowPlayer->setActive(true);
    _ArrowPlayer->lookAt({goal.x, 0.0f, goal.z});
}

void TutorialScript::destroyMarker(int marker) {
    if (_prefabsArrows[marker]) _prefabsArrows[marker]->destroy();
}

void TutorialScript::endTutorial() {
    for (int marker = static_cast<int>(_prefabsArrows.size()) - 1; marker >= 0; --marker) destroyMarker(marker);
    if (_ArrowPlayer) _ArrowPlayer->destroy();
    // The mission card stays, hidden, for what comes after the tutorial.
    if (_panelMission) _panelMission->setActive(false);
    sceneObject().destroy();
}

engine::Sequence TutorialScript::tutorialAnim() {
    ++number;
    canAnim = false;
    if (_animatorTutorial) {
        _animatorTutorial->setBool("Out", true);
        _animatorTutorial->setBool("Enter", false);
    }
    co_await engine::waitRealtime(0.2);
    if (_animatorTutorial) {
        _animatorTutorial->setBool("Out", false);
        _animatorTutorial->setBool("Enter", true);
    }
    if (_textMissionName) _textMissionName->text = "TUTORIAL " + std::to_string(number) + "/6";
    if (_textMission) _textMission->text = engine::localize(services(), "mission" + std::to_string(number + 1));
}

void TutorialScript::fields(engine::FieldVisitor& f) {
    f("_prefabsArrows", _prefabsArrows);
    f("_ArrowPlayer", _ArrowPlayer);
    f("_player", _player);
    f("_textMissionName", _textMissionName);
    f("_textMission", _textMission);
    f("_panelMission", _panelMission);
    f("_animatorTutorial", _animatorTutorial);
    f("can", can);
    f("number", number);
}
