/*
 * Decides whether a step can do without a frame: ran() notes the clock's state and the time of the
 * last frame, and needsFrame() weighs them against the new step's input and time.
 */
#include "app/RedrawWatch.h"

#include "engine/window/Input.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

bool hasInput(const engine::FrameInput& input) {
    return !input.pointers.empty() || !input.keysPressed.empty() ||
           input.keyAxis != glm::vec2(0.0f) || input.stickAxis != glm::vec2(0.0f) ||
           input.resized || input.exposed || input.cameBack;
}

}  // namespace

bool RedrawWatch::needsFrame(const engine::FrameInput& input, double realTime) const {
    return !_clockStopped || hasInput(input) || realTime - _ranAt >= kStillFrameSeconds;
}

void RedrawWatch::ran(engine::World& world, double realTime) {
    // Read after the frame, because the frame itself may have stopped or restarted the clock.
    _clockStopped = world.services().time.timeScale() == 0;
    _ranAt = realTime;
}
