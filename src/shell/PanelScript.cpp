/*
 * Maps three button actions to setOpen(), which sets panel and player together.
 */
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

std::function<void()> PanelScript::buttonAction(std::string_view name) {
    // Toggle reads the panel's own state instead of a copy; with no panel set it counts as a
    // close, which lets the player move.
    return engine::pickAction(
        name, *this,
        {{"open", [](PanelScript& p) { p.setOpen(true); }},
         {"close", [](PanelScript& p) { p.setOpen(false); }},
         {"toggle", [](PanelScript& p) { p.setOpen(p._panel && !p._panel->activeSelf()); }}});
}
