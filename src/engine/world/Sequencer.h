#pragma once
// Runs the timed sequences of a world's components and ends them with their owners.

#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace engine {

class Sequencer {
  public:
    explicit Sequencer(const Time& time) : _time(time) {}
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    /// Runs the sequence up to its first wait and keeps it if it has not finished.
    void start(Component& owner, Sequence sequence);
    /// Ends every sequence of owner (also one that is running now: it ends at its next wait).
    void stopAll(const Component& owner);
    /// Resumes every sequence whose wait has ended; the frame calls it after the per-frame steps.
    void resumeDue();
    std::size_t running() const;

  private:
    struct Entry {
        Sequence::Handle handle;
        const Component* owner;
        WakeCondition::Kind kind;
        double deadline;  // game or real seconds, or the frame number
        bool dead = false;
    };
    /// Resumes one coroutine; false when it has finished or was stopped meanwhile.
    bool resume(std::size_t index);
    void schedule(Entry& entry);
    void compact();

    const Time& _time;
    std::vector<Entry> _entries;
    std::vector<Sequence::Handle> _runningNow;
};

}  // namespace engine
