// The cost of a step while a panel is over a paused scene: a frame run and drawn every step, or
// as the windowed runner does, a frame now and then, drawn only when its picture changed. Process
// CPU counts the software rasteriser's threads too. Needs a display: run it under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_paused

#include <benchmark/benchmark.h>

#include "app/GamePoses.h"
#include "app/RedrawWatch.h"
#include "bench/DrawingWindow.h"
#include "engine/render/Renderer.h"
#include "engine/view/SceneView.h"
#include "engine/window/Window.h"
#include "engine/world/SceneFile.h"
#include "platform/Time.h"
#include "support/TestWorld.h"

namespace {

void PausedFrame(benchmark::State& state) {
    const bool watched = state.range(0) != 0;
    testing_support::TestWorld t;
    registerGamePoses();  // the fixture's doors, walkers and cash move as in the game
    t.world().loadSceneNow(engine::SceneFile::read(engine::DataFolder(VIEW_FIXTURE_SCENES),
                                                   "Fixture.json", "Fixture"));
    t.frames(2);
    t.time.setTimeScale(0);  // the panel pauses the scene
    auto [window, renderer] = bench::DrawingWindow::open(state, {1280, 720}, t.files, t.log);
    if (!renderer) return;
    engine::view::SceneView view(*renderer);
    const std::vector<const engine::Button*> held;
    RedrawWatch watch;
    double now = 0, ranAt = 0;
    long long drawn = 0;
    for (auto _ : state) {
        const engine::FrameInput input = window->poll();
        now += 1.0 / 60;
        if (watched && !watch.needsFrame(input, now)) continue;
        t.world().frame(now - ranAt);
        ranAt = now;
        watch.ran(t.world(), now);
        if (!view.draw(
                t.world(), window->drawableSize(), held,
                watched ? engine::render::Redraw::WhenChanged : engine::render::Redraw::Always))
            continue;
        window->present();
        ++drawn;
    }
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PausedFrame)
    ->ArgName("watched")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
