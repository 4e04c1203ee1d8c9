/*
 * Keeps one hold per pressed pointer, from its press to its release, and derives button clicks,
 * the held buttons and the joystick's input from those holds. route applies the frame's events in
 * order, then drops holds on destroyed buttons, and only then rebuilds the held list and drives
 * the joystick. A drag takes precedence over keys and gamepad.
 */
#include "engine/view/PointerRouter.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/view/UiLayout.h"
#include "platform/SceneObject.h"

namespace engine::view {

namespace {

// Whether a press at the point may take the joystick: on it, or anywhere in the screen's
// lower-left quarter, as phone players expect.
bool inJoystickArea(const UiLayout& layout, glm::vec2 point) {
    const glm::vec2 screen = layout.viewport();
    // Screen y grows downwards, so the lower half has the larger values.
    const bool lowerLeft = point.x < screen.x * 0.5f && point.y > screen.y * 0.5f;
    return lowerLeft || contains(layout.joystickRect(), point);
}

}  // namespace

PointerRouter::Hold* PointerRouter::holdOf(int pointer) {
    auto found = std::find_if(_holds.begin(), _holds.end(),
                              [pointer](const Hold& h) { return h.pointer == pointer; });
    return found == _holds.end() ? nullptr : &*found;
}

bool PointerRouter::dragging() const {
    return std::any_of(_holds.begin(), _holds.end(), [](const Hold& h) { return h.dragsJoystick; });
}

void PointerRouter::press(const PointerEvent& event, const UiLayout& layout) {
    if (holdOf(event.pointer)) return;  // a second press without a release: keep the first
    // Buttons come first, so one lying inside the joystick's area can still be pressed.
    if (Button* button = layout.buttonAt(event.position)) {
        _holds.push_back({event.pointer, false, button, event.position, event.position});
        return;
    }
    // One pointer at a time may drag; a second press in the area is ignored.
    if (layout.joystick() && !dragging() && inJoystickArea(layout, event.position))
        _holds.push_back({event.pointer, true, nullptr, event.position, event.position});
}

void PointerRouter::release(const PointerEvent& event, const UiLayout& layout) {
    Hold* hold = holdOf(event.pointer);
    if (!hold) return;
    // A joystick hold has no button, and a destroyed button reads as null; both just end the hold.
    if (Button* button = hold->button.get()) {
        // The button's place is taken from the current layout, so one that moved or left the
        // layout since the press is judged by where it is now.
        const UiElement* element = layout.elementOf(button->sceneObject());
        if (element && contains(element->area, event.position)) button->press();
    }
    _holds.erase(_holds.begin() + (hold - _holds.data()));
}

void PointerRouter::route(const FrameInput& input, const UiLayout& layout) {
    for (const PointerEvent& event : input.pointers) {
        switch (event.action) {
            case PointerAction::Press:
                press(event, layout);
                break;
            case PointerAction::Move:
                if (Hold* hold = holdOf(event.pointer)) hold->at = event.position;
                break;
            case PointerAction::Release:
                release(event, layout);
                break;
        }
    }
    // A held button that was destroyed is let go without a click.
    std::erase_if(_holds, [](const Hold& h) { return !h.dragsJoystick && !h.button; });
    _heldView.clear();
    for (const Hold& hold : _holds)
        if (const Button* button = hold.button.get()) _heldView.push_back(button);

    Joystick* joystick = layout.joystick();
    if (!joystick) return;
    auto drag =
        std::find_if(_holds.begin(), _holds.end(), [](const Hold& h) { return h.dragsJoystick; });
    if (drag != _holds.end()) {
        // With a travel of 50, a drag of 25 right and 50 up is the offset (0.5, -1) and the input
        // (0.5, 1): y is flipped because up is positive for the joystick.
        const glm::vec2 offset = (drag->at - drag->from) / layout.joystickTravel();
        joystick->setInput({offset.x, -offset.y});
        _joystickDriven = true;
        return;
    }
    const glm::vec2 keys = input.keyAxis + input.stickAxis;
    // After the keys are let go, or a drag ends, zero is sent once to centre the joystick. From
    // then on it is left alone until there is input again.
    if (keys != glm::vec2(0.0f) || _joystickDriven) {
        joystick->setInput(keys);
        _joystickDriven = keys != glm::vec2(0.0f);
    }
}

}  // namespace engine::view
