#include "platform/Random.h"

namespace engine {

float Random::range(float min, float max) {
    // 24 random bits over [0, 2^24 - 1] give a unit float with both ends reachable.
    constexpr float kTop = static_cast<float>((1u << 24) - 1);
    float unit = static_cast<float>(_engine() >> 8) / kTop;
    return min + (max - min) * unit;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift maps 32 random bits onto the span without the bias of a modulo.
    auto scaled = (static_cast<std::uint64_t>(_engine()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

}  // namespace engine
