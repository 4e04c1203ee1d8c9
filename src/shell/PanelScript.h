#pragma once
// Opens and closes a panel from buttons (the settings panel, the reset confirmation, the
// language list): the actions "open", "close" and "toggle". With _playerMovement set, the
// player stands frozen while the panel is open, as with every panel that covers the game.

#include <string_view>

#include "core/Movement.h"
#include "platform/Component.h"

class PanelScript : public engine::Component {
  public:
    engine::ObjectRef _panel;
    engine::Ref<Movement> _playerMovement;  // frozen while open; may be absent

    /// Shows or hides the panel.
    void setOpen(bool open);

    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;
};
