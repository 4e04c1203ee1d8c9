// The cost of opening the wardrobe over the running restaurant, headless: the frame that loads the
// wardrobe scene (file read, parse, objects built) and the next one (its start steps), against
// two frames of the restaurant alone; and the heap the open wardrobe holds (allocated bytes in
// use, glibc's mallinfo2, with the wardrobe open minus after it is unloaded).
// Run: build/bench/wardrobe/bench_wardrobe

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <vector>

#include "app/GameComponents.h"
#include "engine/world/SceneFile.h"
#include "support/TestWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWardrobe = 2;

struct Restaurant {
    Restaurant() {
        registerGameComponents(t.registry);
        t.localization.load(t.files, "pt");
        t.world().loadSceneNow(engine::SceneFile::read(t.files, "scenes/Restaurant.json", "Restaurant"));
        t.frames(2);
    }
    bool wardrobeOpen() { return t.world().openScenes().size() == 2; }
    testing_support::TestWorld t;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

void WardrobeOpensOverTheRestaurant(benchmark::State& state) {
    Restaurant r;
    std::vector<double> held;
    for (auto _ : state) {
        r.t.world().loadScene(kWardrobe, engine::LoadMode::Additive);
        r.t.frames(2, kFrame);
        state.PauseTiming();
        if (!r.wardrobeOpen()) state.SkipWithError("the wardrobe did not open");
        const double open = heapInUse();
        r.t.world().unloadScene(kWardrobe);
        r.t.frames(1, kFrame);
        held.push_back(open - heapInUse());
        state.ResumeTiming();
    }
    state.counters["held_kB"] = median(held) / 1024;
}
BENCHMARK(WardrobeOpensOverTheRestaurant)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void TwoRestaurantFrames(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) r.t.frames(2, kFrame);
}
BENCHMARK(TwoRestaurantFrames)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
