// The cost of opening the wardrobe over the running restaurant. Headless: the frame that loads the
// wardrobe scene (file read, parse, objects built) and the next one (its start steps), against
// two frames of the restaurant alone, and the heap the open wardrobe holds (allocated bytes in
// use, glibc's mallinfo2, with the wardrobe open minus after it is unloaded). In a window: the
// first frame that shows the wardrobe (its models built and pictures loaded on first use)
// against a later one. The window's benchmark needs a display: run under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1
//   build/bench/wardrobe/bench_wardrobe

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameComponents.h"
#include "bench/DrawingWindow.h"
#include "engine/render/Renderer.h"
#include "engine/view/SceneView.h"
#include "engine/window/Window.h"
#include "engine/world/SceneFile.h"
#include "support/TestWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWardrobe = 2;

struct Restaurant {
    Restaurant() {
        registerGameComponents(t.registry);
        t.localization.load(t.files, "pt");
        t.world().loadSceneNow(
            engine::SceneFile::read(t.files, "scenes/Restaurant.json", "Restaurant"));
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
BENCHMARK(WardrobeOpensOverTheRestaurant)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void TwoRestaurantFrames(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) r.t.frames(2, kFrame);
}
BENCHMARK(TwoRestaurantFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Wall milliseconds of one frame: the world's step, drawing and presenting (which waits for the
// software rasteriser to finish).
double drawnFrame(Restaurant& r, engine::Window& window, engine::view::SceneView& view) {
    const std::vector<const engine::Button*> held;
    const auto start = std::chrono::steady_clock::now();
    window.poll();
    r.t.world().frame(kFrame);
    view.draw(r.t.world(), window.drawableSize(), held);
    window.present();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void WardrobeFirstDrawnFrame(benchmark::State& state) {
    std::vector<double> later;
    for (auto _ : state) {
        // A fresh renderer each time, so the wardrobe's models and pictures are new to it.
        Restaurant r;
        auto [window, renderer] =
            bench::DrawingWindow::open(state, {1280, 720}, r.t.files, r.t.log);
        if (!renderer) return;
        engine::view::SceneView view(*renderer);
        for (int i = 0; i < 3; ++i) drawnFrame(r, *window, view);
        // The load happens at the end of the world's frame, so this frame draws the wardrobe.
        r.t.world().loadScene(kWardrobe, engine::LoadMode::Additive);
        state.SetIterationTime(drawnFrame(r, *window, view) / 1e3);
        for (int i = 0; i < 3; ++i) later.push_back(drawnFrame(r, *window, view));
        if (!r.wardrobeOpen()) state.SkipWithError("the wardrobe did not open");
    }
    state.counters["later_frame_ms"] = median(later);
}
BENCHMARK(WardrobeFirstDrawnFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
