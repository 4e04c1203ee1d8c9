#include "engine/world/Sequencer.h"

#include <algorithm>

namespace engine {

namespace {
// Waits end at the first sequence phase whose clock has reached the deadline; the tolerance
// absorbs float rounding so that 30 frames of 1/60 s end a wait of 0.5 s.
constexpr double kTolerance = 1e-6;
}  // namespace

Sequencer::~Sequencer() {
    for (auto& entry : _entries)
        if (!entry.dead) entry.handle.destroy();
}

void Sequencer::schedule(Entry& entry) {
    const WakeCondition& wake = entry.handle.promise().wake;
    entry.kind = wake.kind;
    switch (wake.kind) {
        case WakeCondition::Kind::GameSeconds:
            entry.deadline = _time.time() + wake.seconds;
            break;
        case WakeCondition::Kind::RealSeconds:
            entry.deadline = _time.realTimeSinceStartup() + wake.seconds;
            break;
        case WakeCondition::Kind::NextFrame:
            entry.deadline = static_cast<double>(_time.frameCount()) + 1;
            break;
    }
}

bool Sequencer::resume(std::size_t index) {
    Sequence::Handle handle = _entries[index].handle;
    _runningNow.push_back(handle);
    handle.resume();
    _runningNow.pop_back();
    // _entries may have grown while the coroutine ran: index again.
    Entry& entry = _entries[index];
    if (entry.dead || handle.done()) {
        handle.destroy();
        entry.dead = true;
        return false;
    }
    schedule(entry);
    return true;
}

void Sequencer::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    _entries.push_back({handle, &owner, WakeCondition::Kind::NextFrame, 0});
    resume(_entries.size() - 1);
}

void Sequencer::stopAll(const Component& owner) {
    for (auto& entry : _entries) {
        if (entry.dead || entry.owner != &owner) continue;
        entry.dead = true;
        // A running coroutine cannot be destroyed under its own feet: resume() destroys it
        // when it next suspends.
        bool running =
            std::find(_runningNow.begin(), _runningNow.end(), entry.handle) != _runningNow.end();
        if (!running) entry.handle.destroy();
    }
    if (_runningNow.empty()) compact();
}

void Sequencer::resumeDue() {
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = _entries[i];
        if (entry.dead) continue;
        bool due = false;
        switch (entry.kind) {
            case WakeCondition::Kind::GameSeconds:
                due = _time.time() + kTolerance >= entry.deadline;
                break;
            case WakeCondition::Kind::RealSeconds:
                due = _time.realTimeSinceStartup() + kTolerance >= entry.deadline;
                break;
            case WakeCondition::Kind::NextFrame:
                due = static_cast<double>(_time.frameCount()) >= entry.deadline;
                break;
        }
        if (due) resume(i);
    }
    compact();
}

void Sequencer::compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.dead; });
}

std::size_t Sequencer::running() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace engine
