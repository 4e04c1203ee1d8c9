// Navmesh bake and crowd costs on a restaurant-sized floor. Run with the default options: each
// benchmark repeats and reports its median.

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

#include "engine/nav/NavWorld.h"

namespace engine::nav {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRepetitions = 10;

// A 40 x 40 room: a 6 x 6 grid of round tables, six turned counters, a wall with two doorways
// cut into it and a row of booths: 60 obstacles.
NavBuildInput restaurant() {
    NavBuildInput input;
    input.floor = {{0, 0, 40, 30}, {0, 30, 40, 40}};
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            input.circles.push_back({5.0f + 5.0f * col, 4.0f + 4.0f * row, 0.8f});
        }
    }
    for (int i = 0; i < 6; ++i) {
        input.boxes.push_back({4.0f + 6.0f * i, 33.0f, 1.5f, 0.5f, 0.3f * static_cast<float>(i)});
    }
    for (int i = 0; i < 6; ++i) {  // the kitchen wall, with gaps between its pieces
        input.boxes.push_back({2.5f + 7.0f * i, 28.0f, 2.5f, 0.2f, 0.0f});
    }
    for (int i = 0; i < 12; ++i) {
        input.boxes.push_back({37.5f, 1.5f + 2.2f * i, 0.8f, 0.6f, 0.0f});
    }
    return input;
}

void BM_BakeRestaurant(benchmark::State& state) {
    const NavBuildInput input = restaurant();
    for (auto _ : state) {
        NavWorld world;
        std::string error;
        if (!world.build(input, &error)) throw std::runtime_error(error);
        benchmark::DoNotOptimize(world);
    }
}
BENCHMARK(BM_BakeRestaurant)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Twenty agents walk back and forth between tables and the kitchen, their destinations set every
// frame as the game does; one iteration is one frame.
void BM_CrowdUpdateTwentyWalkers(benchmark::State& state) {
    NavWorld world;
    std::string error;
    if (!world.build(restaurant(), &error)) throw std::runtime_error(error);
    struct Walker {
        AgentId id;
        glm::vec3 ends[2];
        int heading = 0;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 20; ++i) {
        const float x = 2.5f + 1.75f * static_cast<float>(i);
        Walker w{world.addAgent({x, 0, 1}, {}), {{x, 0, 36}, {x, 0, 1}}};
        if (!world.isValid(w.id)) throw std::runtime_error("could not add a walker");
        walkers.push_back(w);
    }
    for (auto _ : state) {
        for (Walker& w : walkers) {
            if (world.hasPath(w.id) && world.remainingDistance(w.id) < 0.5f) w.heading ^= 1;
            world.setDestination(w.id, w.ends[w.heading]);
        }
        world.update(kFrame);
    }
}
BENCHMARK(BM_CrowdUpdateTwentyWalkers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_FindPathAcrossTheRoom(benchmark::State& state) {
    NavWorld world;
    std::string error;
    if (!world.build(restaurant(), &error)) throw std::runtime_error(error);
    for (auto _ : state) benchmark::DoNotOptimize(world.findPath({1, 0, 1}, {39, 0, 39}));
}
BENCHMARK(BM_FindPathAcrossTheRoom)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine::nav
