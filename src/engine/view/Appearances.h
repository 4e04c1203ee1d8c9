#pragma once
// When objects first appeared on screen, for motions that run from an object's arrival
// (a pop-up label rising). Objects not seen in a frame are forgotten.

#include <cstdint>
#include <unordered_map>

namespace engine {
class SceneObject;
}

namespace engine::view {

class Appearances {
  public:
    /// Seconds of `clock` since the object was first asked about (0 the first time).
    float age(const SceneObject& object, float clock);
    /// Forgets the objects not asked about since the last sweep.
    void sweep();

  private:
    struct Entry {
        float since;
        bool seen;
    };
    std::unordered_map<std::uint64_t, Entry> _entries;
};

}  // namespace engine::view
