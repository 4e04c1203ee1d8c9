/*
 * Tracks, per key, the copies seen this frame, the copies in the cache and the updates in a row it
 * appeared in, and derives from them what is cached, what is still and whether the cache is stale.
 * rebuilt() relies on the counts left by the latest update().
 */
#include "engine/render/StillCasters.h"

#include <cstring>

namespace engine::render {

std::uint64_t StillCasters::key(std::uint32_t mesh, const float* transform16) {
    // FNV-1a over the mesh and the matrix's bits: a moved caster is a different key.
    std::uint64_t hash = 14695981039346656037ull;
    auto fold = [&hash](std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (word >> shift) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    fold(mesh);
    for (int i = 0; i < 16; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &transform16[i], sizeof bits);
        fold(bits);
    }
    return hash;
}

void StillCasters::update(std::span<const std::uint64_t> keys) {
    for (auto& [key, track] : _tracks) track.seen = 0;
    _cached.assign(keys.size(), false);
    _still.assign(keys.size(), false);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Track& track = _tracks[keys[i]];
        ++track.seen;
        // With two copies cached and three seen, the first two count as cached and the third does
        // not.
        _cached[i] = track.seen <= track.cached;
    }
    _stale = false;
    for (auto it = _tracks.begin(); it != _tracks.end();) {
        Track& track = it->second;
        // Checked before the erase below, which would lose the cached count.
        if (track.seen < track.cached) _stale = true;  // the cache shows a caster no longer there
        if (track.seen == 0) {
            it = _tracks.erase(it);
            continue;
        }
        ++track.frames;
        if (track.frames >= kStillFrames && track.seen > track.cached) _stale = true;
        ++it;
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        _still[i] = _tracks[keys[i]].frames >= kStillFrames;
}

void StillCasters::rebuilt() {
    for (auto& [key, track] : _tracks) track.cached = track.frames >= kStillFrames ? track.seen : 0;
    _cached = _still;
    _stale = false;
}

// _stale is left alone: the next update() raises it if still casters have no cached copy.
void StillCasters::clear() {
    for (auto& [key, track] : _tracks) track.cached = 0;
    _cached.assign(_cached.size(), false);
}

}  // namespace engine::render
