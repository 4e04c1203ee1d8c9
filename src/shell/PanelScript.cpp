#include "shell/PanelScript.h"

#include "platform/Fields.h"
#include "platform/SceneObject.h"

void PanelScript::fields(engine::FieldVisitor& f) {
    f("_panel", _panel);
    f("_playerMovement", _playerMovement);
}

void PanelScript::setOpen(bool open) {
    if (_panel) _panel->setActive(open);
    if (_playerMovement) _playerMovement->canMove = !open;
}

bool PanelScript::runAction(std::string_view action) {
    if (action == "open") setOpen(true);
    else if (action == "close") setOpen(false);
    else if (action == "toggle") setOpen(_panel && !_panel->activeSelf());
    else return false;
    return true;
}
