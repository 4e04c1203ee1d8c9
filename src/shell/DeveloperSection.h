#pragma once
// The settings panel's diagnostic section, shown only when the game runs with --developer:
// switches for diagnostic labels (the play-time label TimerTestScript) and the calendar's
// jump-day button.

#include <string_view>

#include "platform/Component.h"

class DeveloperSection : public engine::Component {
  public:
    engine::ObjectRef _section;     // the section inside the settings panel
    engine::ObjectRef _timerLabel;  // the play-time label on the HUD
    engine::ObjectRef _timerTick;   // the switch's tick

    /// Shows the section with --developer, as soon as the settings panel is first shown.
    void onCreated() override;
    /// "toggleTimer" shows or hides the play-time label; "jumpDay" makes the next start of the
    /// calendar count as a new day and reloads the game.
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void jumpDay();
    void toggleTimer();
};
