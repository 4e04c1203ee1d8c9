/*
 * Applies the stored joystick choice at start and flips it on each press. Both paths go through
 * the two turn methods, which write the choice and then show it, so the stored value and the
 * pictures change together.
 */
#include "shell/ConfigsScript.h"

#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

void ConfigsScript::fields(engine::FieldVisitor& f) {
    f("backHandleOBImage", backHandleOBImage);
    f("handleOBImage", handleOBImage);
    f("imageCheck", imageCheck);
}

void ConfigsScript::onStart() {
    time().setVSync(false);
    time().setTargetFrameRate(kTargetFrameRate);
    // A missing key counts as shown, and this start writes 1 for it, so a later press finds a
    // stored value.
    if (!prefs().hasKey(keys::Joystick) || prefs().getInt(keys::Joystick) != 0)
        turnOnViewJoystick();
    else
        turnOffViewJoystick();
}

void ConfigsScript::clickBTNJoystick() {
    if (prefs().getInt(keys::Joystick) != 0)
        turnOffViewJoystick();
    else
        turnOnViewJoystick();
}

void ConfigsScript::turnOnViewJoystick() {
    prefs().setInt(keys::Joystick, 1);
    showJoystick(true);
}

void ConfigsScript::turnOffViewJoystick() {
    prefs().setInt(keys::Joystick, 0);
    showJoystick(false);
}

void ConfigsScript::showJoystick(bool shown) {
    // Only the images are disabled, not their objects, whereas the tick's whole object is
    // switched.
    if (backHandleOBImage) backHandleOBImage->setEnabled(shown);
    if (handleOBImage) handleOBImage->setEnabled(shown);
    if (imageCheck) imageCheck->setActive(shown);
}

std::function<void()> ConfigsScript::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this,
                              {{"clickBTNJoystick", &ConfigsScript::clickBTNJoystick}});
}
