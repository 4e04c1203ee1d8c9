#pragma once
// Turns the overlaps found at each step into enter / stay / leave events by comparing them with
// the overlaps of the step before.

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

/// A current overlap. The activations count how often each side has been switched on, so a
/// collider switched off and on again between two steps still reads as leave, then enter.
struct Overlap {
    TriggerPair pair;
    std::uint32_t triggerActivation = 0;
    std::uint32_t otherActivation = 0;
};

class TriggerTracker {
public:
    /// Compares this step's overlaps (any order; sorted in place) with the previous step's.
    /// The result stays valid until the next call.
    const TriggerEvents& update(std::vector<Overlap>& current);

private:
    std::vector<Overlap> _overlaps;  // in the order they began
    std::vector<Overlap> _next;
    std::vector<bool> _matched;
    TriggerEvents _events;
};

}  // namespace engine::physics
