#pragma once
// The settings option that shows or hides the joystick's pictures (the joystick keeps working),
// remembered in "Joystick"; its start also sets the frame pacing.

#include <string_view>

#include "platform/Component.h"
#include "platform/UI.h"

class ConfigsScript : public engine::Component {
  public:
    static constexpr int kTargetFrameRate = 60;

    engine::Ref<engine::Image> backHandleOBImage;  // the joystick's background picture
    engine::Ref<engine::Image> handleOBImage;      // the joystick's handle picture
    engine::ObjectRef imageCheck;                  // the option's tick

    /// Hides the joystick when "Joystick" reads anything but 0; shows it otherwise.
    void clickBTNJoystick();

    void onStart() override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void turnOnViewJoystick();
    void turnOffViewJoystick();
    void showJoystick(bool shown);
};
