#pragma once
// The one random generator of a run. Seeded by --seed, so a headless run is exactly repeatable.
// The mapping from raw numbers to ranges is our own, not the standard library's, so the same
// seed gives the same draws on every platform.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : _engine(seed) {}

    void reseed(std::uint32_t seed) { _engine.seed(seed); }
    /// Uniform float in [min, max], both ends included.
    float range(float min, float max);
    /// Uniform int in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);

  private:
    std::mt19937 _engine;
};

}  // namespace engine
