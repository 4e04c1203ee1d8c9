/*
 * Asks a yes or no question about a place that can be had by watching an advert. ask remembers the
 * place, shows the panel and freezes the player; either answer undoes that and forgets the place.
 */
#include "progression/AdQuestionScript.h"

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "progression/DesbloquearLugares.h"

void AdQuestionScript::ask(DesbloquearLugares& place) {
    _place = engine::Ref<DesbloquearLugares>(&place);
    if (_panel) _panel->setActive(true);
    if (_playerMovement) _playerMovement->canMove = false;
}

void AdQuestionScript::answerYes() {
    close();
    // Checked at the answer, so a place bought while the panel was up starts no advert.
    if (_place && !_place->bought) _place->watchAdToBuy();
    _place = {};
}

void AdQuestionScript::answerNo() {
    close();
    _place = {};
}

void AdQuestionScript::close() {
    if (_panel) _panel->setActive(false);
    if (_playerMovement) _playerMovement->canMove = true;
}

std::function<void()> AdQuestionScript::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this, {{"yes", &AdQuestionScript::answerYes}, {"no", &AdQuestionScript::answerNo}});
}

void AdQuestionScript::fields(engine::FieldVisitor& f) {
    f("_panel", _panel);
    f("_playerMovement", _playerMovement);
}
