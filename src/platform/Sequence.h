#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence JoystickPress::hint() { ...; co_await wait(6); ...; }
//   startSequence(hint());
//
// A sequence runs at once up to its first wait; later parts run in the frame's sequence phase,
// after every component's per-frame step. It ends with its owner (destroyed or hidden).

#include <exception>
#include <utility>

#include "platform/Compat.h"

namespace engine {

/// What a suspended sequence waits for.
struct WakeCondition {
    enum class Kind { GameSeconds, RealSeconds, NextFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
};

class Sequence {
  public:
    struct promise_type {
        WakeCondition wake;
        Sequence get_return_object() {
            return Sequence(compat::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : _handle(handle) {}
    Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    /// Hands the coroutine over to the caller (the sequencer), which must destroy it.
    Handle release() { return std::exchange(_handle, {}); }

  private:
    void reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

/// Awaitable that suspends a sequence until its wake condition holds.
struct SequenceWait {
    WakeCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept {
        handle.promise().wake = condition;
    }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of scaled game time (never ends while the time scale is 0).
inline SequenceWait wait(double seconds) { return {{WakeCondition::Kind::GameSeconds, seconds}}; }
/// Waits the given seconds of real time, whatever the time scale.
inline SequenceWait waitRealtime(double seconds) {
    return {{WakeCondition::Kind::RealSeconds, seconds}};
}
/// Waits until the next frame's sequence phase.
inline SequenceWait nextFrame() { return {{WakeCondition::Kind::NextFrame, 0}}; }

}  // namespace engine
