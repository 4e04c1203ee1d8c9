#pragma once
// Which shadow casters have stood still long enough to be drawn once into the cached depth of the
// static scene (walls, counters, tables, chairs) instead of into every frame's shadow map. A
// caster is known by a key of its mesh and placement: one that moves, or is hidden, is a new key.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine::render {

class StillCasters {
  public:
    /// Frames a caster keeps its key before the cache takes it: a character pausing for less
    /// never goes in, so it never makes the cache redraw when it walks on.
    static constexpr int kStillFrames = 120;

    /// Takes this frame's casters, one key each (equal keys are allowed: each is a copy).
    void update(std::span<const std::uint64_t> keys);
    /// Whether the i-th caster of the last update() is already in the cache.
    bool cached(std::size_t i) const { return _cached[i]; }
    /// Whether the i-th caster of the last update() goes into the cache when it is redrawn.
    bool still(std::size_t i) const { return _still[i]; }
    /// True when the cache should be redrawn: it shows a caster that moved or went away, or
    /// casters that stood still since are missing from it.
    bool stale() const { return _stale; }
    /// The cache was redrawn with exactly the casters still() names.
    void rebuilt();
    /// The cache was emptied (or its picture lost): nothing is in it.
    void clear();

    static std::uint64_t key(std::uint32_t mesh, const float* transform16);

  private:
    struct Track {
        int frames = 0;  // consecutive updates it was seen in
        int seen = 0;    // copies in the last update
        int cached = 0;  // copies in the cache
    };
    std::unordered_map<std::uint64_t, Track> _tracks;
    std::vector<bool> _cached, _still;
    bool _stale = false;
};

}  // namespace engine::render
