#pragma once
// Turns a frame's pointers, keys and gamepad into presses of interface buttons and the
// on-screen joystick's axes. A press on a button clicks it when released inside it and never
// moves the joystick; any other press in the joystick's area or the lower-left quarter of the
// screen drags the joystick from where it went down.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/window/Input.h"
#include "platform/Ref.h"
#include "platform/UI.h"

namespace engine::view {

class UiLayout;

class PointerRouter {
  public:
    /// Routes one frame of input through the layout the player is looking at.
    void route(const FrameInput& input, const UiLayout& layout);
    /// Buttons held down by a pointer now (drawn darker).
    const std::vector<const Button*>& heldButtons() const { return _heldView; }
    /// Whether a pointer is dragging the joystick.
    bool dragging() const;

  private:
    struct Hold {
        int pointer;
        bool dragsJoystick;
        Ref<Button> button;  // the button it holds down (null once that is destroyed)
        glm::vec2 from;      // where the pointer went down
        glm::vec2 at;        // where it is now
    };
    void press(const PointerEvent& event, const UiLayout& layout);
    void release(const PointerEvent& event, const UiLayout& layout);
    Hold* holdOf(int pointer);

    std::vector<Hold> _holds;
    std::vector<const Button*> _heldView;
    bool _joystickDriven = false;  // the joystick was set by this router last frame
};

}  // namespace engine::view
