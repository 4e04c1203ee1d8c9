/*
 * Remembers the clock at which each object was first asked about, and forgets it at the second
 * sweep without a question.
 */
#include "engine/view/Appearances.h"

#include "platform/SceneObject.h"

namespace engine::view {

float Appearances::age(const SceneObject& object, float clock) {
    const SlotId id = object.slotId();
    // The generation is part of the key, so an object reusing a slot does not inherit the former
    // one's age.
    const std::uint64_t key = std::uint64_t{id.index} << 32 | id.generation;
    auto [entry, added] = _entries.try_emplace(key, Entry{clock, true});
    entry->second.seen = true;
    return clock - entry->second.since;
}

void Appearances::sweep() {
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        if (!entry->second.seen) {
            entry = _entries.erase(entry);
        } else {
            entry->second.seen = false;
            ++entry;
        }
    }
}

}  // namespace engine::view
