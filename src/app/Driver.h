#pragma once
// Something that plays the game from outside, as a person would: a test script or the bot.
// The runners call it around every frame, headless and in a window alike.

#include <ostream>

namespace engine {
class World;
}

class Driver {
  public:
    virtual ~Driver() = default;
    /// Before each frame, where input happens: may move the joystick or press buttons.
    virtual void beforeFrame(engine::World& world) = 0;
    /// After each frame: may check what happened.
    virtual void afterFrame(engine::World& world) = 0;
    /// True once the driver has nothing more to do.
    virtual bool finished() const = 0;
    /// The run's exit code: 0 unless the driver failed (a failed script check gives 3).
    virtual int exitCode() const = 0;
    /// Writes what the driver wants to say at the end of the run (one line or nothing).
    virtual void summary(std::ostream& /*out*/) const {}
};
