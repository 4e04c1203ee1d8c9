#pragma once
// One frame of input, gathered by Window::poll(). Plain data: the game reads it without SDL.

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

/// Keys the game reacts to besides movement; everything else is ignored.
enum class Key { Escape, F11, Enter, Space, Back };

enum class PointerAction { Press, Move, Release };

/// A press, drag or release of one pointer. Pointer 0 is the mouse; each touching finger gets
/// the smallest free id from 1 up for as long as it touches.
struct PointerEvent {
    int pointer = 0;
    PointerAction action = PointerAction::Press;
    glm::vec2 position{0.0f};  // drawable pixels from the top-left, the space the UI draws in
};

struct FrameInput {
    std::vector<PointerEvent> pointers;  // in the order they happened
    glm::vec2 keyAxis{0.0f};             // arrows / WASD: x right, y forward (up); length at most 1
    glm::vec2 stickAxis{0.0f};           // first gamepad's left stick, same axes, dead zone applied
    std::vector<Key> keysPressed;
    bool quitRequested = false;     // the window was closed
    bool wentToBackground = false;  // minimised, or the app left the foreground
    bool cameBack = false;          // restored, or the app returned to the foreground
    bool resized = false;           // the drawable size changed
    bool hidden = false;            // the window was hidden: nothing of it shows
    bool exposed = false;  // the window was shown or uncovered: its picture is needed again
};

/// The keyboard axis for the four held directions: opposite keys cancel, diagonals are unit length.
glm::vec2 keyboardAxis(bool left, bool right, bool back, bool forward);

/// A stick reading with a radial dead zone: zero inside it, then rescaled so the output grows
/// from 0 at the dead zone's edge to 1 at full tilt, never longer than 1.
glm::vec2 applyDeadZone(glm::vec2 raw, float deadZone);

}  // namespace engine
