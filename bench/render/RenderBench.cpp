// Frame time of the demo restaurant, of the game's own restaurant scene and of a fixture scene
// drawn from its components, the interface layout alone, and the one-off costs of start-up
// (font, models).
// The frame benchmarks need a display: run them under Xvfb with Mesa's software rasteriser, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_render

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>

#include "app/GamePoses.h"
#include "bench/DrawingWindow.h"
#include "engine/files/DataFolder.h"
#include "engine/render/Font.h"
#include "engine/render/ModelFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/view/SceneCamera.h"
#include "engine/view/SceneView.h"
#include "engine/view/UiLayout.h"
#include "engine/window/Window.h"
#include "engine/world/SceneFile.h"
#include "platform/Animation.h"
#include "platform/Render.h"
#include "platform/SceneObject.h"
#include "support/GameScene.h"
#include "support/TestWorld.h"

namespace {

// CPU seconds of the whole process, the rasteriser's threads included.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A loaded machine stretches the wall time of a frame but hardly its CPU time: both are shown.
void countCpu(benchmark::State& state, double cpuAtStart) {
    state.counters["cpu_ms"] = benchmark::Counter((processCpuSeconds() - cpuAtStart) * 1e3 /
                                                  static_cast<double>(state.iterations()));
}

// The window size a frame benchmark's first two arguments give.
glm::ivec2 windowSize(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void DemoFrame(benchmark::State& state) {
    engine::Log log;
    log.setEchoToStderr(false);
    const engine::DataFolder files(RESTAURANT_DATA_DIR);
    auto [window, renderer] = bench::DrawingWindow::open(state, windowSize(state), files, log);
    if (!renderer) return;
    const auto scene = engine::render::demo::DemoScene::load(*renderer);
    if (!scene) {
        state.SkipWithError("the demo scene did not load");
        return;
    }
    float seconds = 0.0f;
    const double cpu = processCpuSeconds();
    for (auto _ : state) {
        window->poll();
        scene->draw(*renderer, window->drawableSize(), seconds, glm::vec2(0.0f));
        window->present();  // waits for the software rasteriser to finish the frame
        seconds += 1.0f / 30.0f;
    }
    countCpu(state, cpu);
    state.counters["triangles"] = renderer->stats().triangles;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
}
BENCHMARK(DemoFrame)
    ->Args({1280, 720})
    ->Args({1100, 500})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The view's fixture scene (tables, customers, counters, balloons, a world canvas, the HUD)
// with a crowd of walking customers and cash pieces added: about 150 objects.
// Draws the world's frames in a window of the benchmark's first two arguments, the 3D scene at
// `scale` of it, and counts the CPU, the triangles and the draw calls of a frame.
void drawFrames(benchmark::State& state, testing_support::TestWorld& t, float scale) {
    auto [window, renderer] = bench::DrawingWindow::open(state, windowSize(state), t.files, t.log);
    if (!renderer) return;
    renderer->setRenderScale(scale);
    engine::view::SceneView view(*renderer);
    const std::vector<const engine::Button*> held;
    const double cpu = processCpuSeconds();
    for (auto _ : state) {
        window->poll();
        t.world().frame(1.0 / 60);
        view.draw(t.world(), window->drawableSize(), held);
        window->present();
    }
    countCpu(state, cpu);
    state.counters["triangles"] = renderer->stats().triangles;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
}

void loadCrowdedFixture(testing_support::TestWorld& t) {
    registerGamePoses();  // the walkers and the cash move as in the game
    t.world().loadSceneNow(engine::SceneFile::read(engine::DataFolder(VIEW_FIXTURE_SCENES),
                                                   "Fixture.json", "Fixture"));
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject& walker = t.world().createObject("Walker" + std::to_string(i));
        walker.setPosition({-5.0f + (i % 6) * 2.0f, 0.0f, -4.5f + (i / 6) * 0.8f});
        walker.add<engine::MeshView>().model = "customer";
        auto& animator = walker.add<engine::Animator>();
        animator.controller = "character";
        animator.setBool("Walk", true);
        engine::SceneObject& cash = t.world().createObject("Cash" + std::to_string(i));
        cash.setPosition({-4.0f + (i % 10) * 0.9f, 0.0f, -5.2f + (i / 10) * 0.4f});
        cash.add<engine::MeshView>().model = "cash";
        cash.add<engine::Animator>().controller = "cash";
    }
    t.frames(2);
}

void SceneFrame(benchmark::State& state) {
    testing_support::TestWorld t;
    loadCrowdedFixture(t);
    drawFrames(state, t, 1.0f);
    state.counters["objects"] = static_cast<double>(t.world().objects().size());
}
BENCHMARK(SceneFrame)
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The game's restaurant scene as a player sees it, with every table and food station open and
// a customer seated at each table: what the window draws in a busy minute.
void RestaurantFrame(benchmark::State& state) {
    testing_support::TestWorld t;
    testing_support::loadGameScene(
        t, R"({"include": ["restaurant/audio.json", "restaurant/player.json",
                                                      "restaurant/ui.json", "restaurant/dining.json", "restaurant/ads.json"]})");
    for (int i = 0; i < 6; ++i) {
        for (const std::string& name :
             {"Table" + std::to_string(i), "Counter" + std::to_string(i),
              "Table" + std::to_string(i) + "/Sitting", "Table" + std::to_string(i) + "/Balloon"}) {
            if (engine::SceneObject* object = t.world().findIncludingHidden(name))
                object->setActive(true);
        }
    }
    t.frames(2);
    drawFrames(state, t, static_cast<float>(state.range(2)) / 100.0f);
}
// Arguments: window width and height, and the render scale in percent: full resolution, and the
// scale the adaptive control settles on for the software rasteriser on two cores.
BENCHMARK(RestaurantFrame)
    ->Args({1280, 720, 100})
    ->Args({1280, 720, 60})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The interface laid out once, as the windowed runner does before routing input.
void InterfaceLayout(benchmark::State& state) {
    testing_support::TestWorld t;
    loadCrowdedFixture(t);
    engine::view::UiLayout layout;
    const std::vector<const engine::Button*> held;
    const auto camera = engine::view::renderCamera(engine::view::shownCamera(t.world()));
    for (auto _ : state) {
        layout.build(t.world(), {1280, 720}, camera, held, nullptr);
        benchmark::DoNotOptimize(layout.elements().data());
    }
    state.counters["elements"] = static_cast<double>(layout.elements().size());
}
BENCHMARK(InterfaceLayout)->Unit(benchmark::kMicrosecond);

void BakeFont(benchmark::State& state) {
    const std::string data = readFile(RESTAURANT_DATA_DIR "/fonts/DejaVuSans-Bold.ttf");
    for (auto _ : state) {
        std::string error;
        auto font = engine::render::Font::fromTrueType({data.begin(), data.end()}, error);
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(BakeFont)->Unit(benchmark::kMillisecond);

// What the game does at launch instead: the atlas and metrics baked by the build.
void LoadBakedFont(benchmark::State& state) {
    const engine::DataFolder files(RESTAURANT_DATA_DIR);
    for (auto _ : state) {
        std::string error;
        auto font = engine::render::Font::load(files, "fonts/DejaVuSans-Bold.atlas", error);
        if (!font) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(LoadBakedFont)->Unit(benchmark::kMillisecond);

void BuildPlayerModel(benchmark::State& state) {
    const std::string text = readFile(RESTAURANT_DATA_DIR "/models/player.json");
    for (auto _ : state) {
        std::string error;
        const auto model = engine::render::parseModel(text, error);
        benchmark::DoNotOptimize(engine::render::buildModelMesh(*model));
    }
}
BENCHMARK(BuildPlayerModel)->Unit(benchmark::kMicrosecond);

}  // namespace
