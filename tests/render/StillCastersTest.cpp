// The bookkeeping of the shadow cache: which casters go into it, and when it must be redrawn.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/StillCasters.h"

namespace engine::render {
namespace {

// Runs `frames` updates with the same keys; whether the last one found the cache stale.
bool hold(StillCasters& casters, const std::vector<std::uint64_t>& keys, int frames) {
    for (int i = 1; i < frames; ++i) casters.update(keys);
    casters.update(keys);
    return casters.stale();
}

TEST(StillCasters, TakesCastersThatStoodStillAndAsksForARedrawWhenOneMovesOrLeaves) {
    StillCasters casters;
    const std::vector<std::uint64_t> room{1, 2, 3};
    // Not yet still: nothing to cache, nothing stale.
    EXPECT_FALSE(hold(casters, room, StillCasters::kStillFrames - 1));
    EXPECT_FALSE(casters.still(0));
    // Still long enough: the cache should take them.
    EXPECT_TRUE(hold(casters, room, 1));
    EXPECT_TRUE(casters.still(0) && casters.still(2));
    casters.rebuilt();
    EXPECT_TRUE(casters.cached(0) && casters.cached(1) && casters.cached(2));
    EXPECT_FALSE(hold(casters, room, 10));
    EXPECT_TRUE(casters.cached(1));

    // A character walking past (a new key each frame) never goes in and never makes it stale.
    for (std::uint64_t step = 100; step < 100 + 2 * StillCasters::kStillFrames; ++step) {
        casters.update(std::vector<std::uint64_t>{1, 2, 3, step});
        EXPECT_FALSE(casters.stale());
        EXPECT_FALSE(casters.cached(3) || casters.still(3));
    }

    // A cached caster moves (its key changes): the cache shows it where it was.
    casters.update(std::vector<std::uint64_t>{1, 2, 4});
    EXPECT_TRUE(casters.stale());
    EXPECT_FALSE(casters.still(2)) << "the moved caster is not still at its new place";
    casters.rebuilt();
    EXPECT_TRUE(casters.cached(0) && casters.cached(1));
    EXPECT_FALSE(casters.cached(2));
    casters.update(std::vector<std::uint64_t>{1, 2, 4});
    EXPECT_FALSE(casters.stale());
}

TEST(StillCasters, CountsEqualCastersOneByOne) {
    // Two copies of one chair at one place share a key: the cache holds both or learns one left.
    StillCasters casters;
    const std::vector<std::uint64_t> two{7, 7};
    hold(casters, two, StillCasters::kStillFrames);
    casters.rebuilt();
    EXPECT_TRUE(casters.cached(0) && casters.cached(1));
    // A third copy appears where the others stand: it is not in the cache, which should take it.
    casters.update(std::vector<std::uint64_t>{7, 7, 7});
    EXPECT_TRUE(casters.cached(0) && casters.cached(1));
    EXPECT_FALSE(casters.cached(2));
    EXPECT_TRUE(casters.stale());
    casters.rebuilt();
    casters.update(std::vector<std::uint64_t>{7, 7, 7});
    EXPECT_FALSE(casters.stale());
    // One of the cached copies goes: stale.
    casters.update(std::vector<std::uint64_t>{7});
    EXPECT_TRUE(casters.stale());
}

TEST(StillCasters, ForgetsTheCacheWhenItIsCleared) {
    StillCasters casters;
    const std::vector<std::uint64_t> room{1, 2};
    hold(casters, room, StillCasters::kStillFrames);
    casters.rebuilt();
    casters.clear();
    EXPECT_FALSE(casters.cached(0) || casters.cached(1));
    casters.update(room);
    EXPECT_TRUE(casters.stale()) << "still casters missing from the cache";
}

TEST(StillCasters, KeysTellPlacementsAndMeshesApart) {
    float a[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 3, 1};
    float b[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 3.0001f, 1};
    EXPECT_EQ(StillCasters::key(5, a), StillCasters::key(5, a));
    EXPECT_NE(StillCasters::key(5, a), StillCasters::key(5, b));
    EXPECT_NE(StillCasters::key(5, a), StillCasters::key(6, a));
}

}  // namespace
}  // namespace engine::render
