#pragma once
// Turns the overlaps found at each step into enter / stay / leave events by comparing them with
// the overlaps of the step before.

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

/// A current overlap. Each side carries the stamp its collider got when it was last switched on
/// (unique in the world, growing), so a collider switched off and on again between two steps
/// still reads as leave, then enter.
struct Overlap {
    TriggerPair pair;
    std::uint64_t triggerStamp = 0;
    std::uint64_t otherStamp = 0;
};

class TriggerTracker {
  public:
    /// Compares the overlaps of a step of dt seconds (any order; sorted in place) with the
    /// previous step's. The result stays valid until the next call.
    const TriggerEvents& update(std::vector<Overlap>& current, float dt);

  private:
    std::vector<Overlap> _overlaps;  // in the order they began
    std::vector<Overlap> _next;
    std::vector<bool> _matched;
    TriggerEvents _events;
};

}  // namespace engine::physics
