#include "shell/TutorialScript.h"

#include <glm/glm.hpp>
#include <iterator>
#include <string>

#include "core/AnimatorParams.h"
#include "core/StoredKeys.h"
#include "dining/GrabMoneyScript.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/World.h"

namespace {

constexpr int kNone = -1;
constexpr int kCash = -2;  // the pointer turns toward the nearest cash piece

// What a done step changes, in step order: the marker it removes and what the pointer shows
// next, a marker or the cash (only while the next step is not done).
struct Step {
    std::string_view flag;
    int removes;
    int shows;
};
constexpr Step kSteps[] = {
    {keys::Arrow0, 0, 1},      // a counter entered: on to the table
    {keys::Arrow1, 1, 2},      // a plate served: on to the dirty plate
    {keys::Arrow2, 2, kCash},  // a table cleared: on to the cash
    {keys::Arrow3, kNone, 3},  // cash picked up: on to the sink
    {keys::Arrow4, 3, 4},      // a plate washed: on to the first table for sale
};

}  // namespace

bool TutorialScript::flag(std::string_view key, int value) const {
    return prefs().getInt(key) == value;
}

void TutorialScript::onStart() {
    if (flag(keys::Arrow5, 1)) {
        endTutorial();
        return;
    }
    // An unfinished tutorial starts again from step 1 at every launch.
    for (std::size_t i = 0; i < _prefabsArrows.size(); ++i)
        prefs().setInt("arrow" + std::to_string(i), 0);
    can = true;
    if (_ArrowPlayer) _ArrowPlayer->setActive(true);
    if (_panelMission) _panelMission->setActive(true);
    startSequence(tutorialAnim());
}

void TutorialScript::onStep() {
    if (!can || _prefabsArrows.size() < kMarkers) return;
    if (_ArrowPlayer && _player)
        _ArrowPlayer->setPosition(_player->position() + glm::vec3(0, 0.08f, 0));
    if (flag(keys::Arrow0, 0)) pointAt(0);
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        const Step& step = kSteps[i];
        if (!flag(step.flag, 1)) continue;
        if (step.removes != kNone) destroyMarker(step.removes);
        if (step.shows == kCash) {
            if (flag(kSteps[i + 1].flag, 0)) pointAtCash();
        } else {
            showMarker(step.shows);
        }
    }
    if (flag(keys::Arrow5, 1)) endTutorial();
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
        const float distance =
            glm::distance(_ArrowPlayer->position(), cash->sceneObject().position());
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
    for (int marker = static_cast<int>(_prefabsArrows.size()) - 1; marker >= 0; --marker)
        destroyMarker(marker);
    if (_ArrowPlayer) _ArrowPlayer->destroy();
    // The mission card stays, hidden, for what comes after the tutorial.
    if (_panelMission) _panelMission->setActive(false);
    sceneObject().destroy();
}

engine::Sequence TutorialScript::tutorialAnim() {
    ++number;
    canAnim = false;
    if (_animatorTutorial) {
        _animatorTutorial->setBool(anim::Out, true);
        _animatorTutorial->setBool(anim::Enter, false);
    }
    co_await engine::waitRealtime(0.2);
    if (_animatorTutorial) {
        _animatorTutorial->setBool(anim::Out, false);
        _animatorTutorial->setBool(anim::Enter, true);
    }
    if (_textMissionName) _textMissionName->text = "TUTORIAL " + std::to_string(number) + "/6";
    if (_textMission)
        _textMission->text = engine::localize(services(), "mission" + std::to_string(number + 1));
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
