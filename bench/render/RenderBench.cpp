// Frame time of the demo restaurant, and the one-off costs of start-up (font, models).
// The frame benchmark needs a display: run it under Xvfb with Mesa's software rasteriser, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_render

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/Font.h"
#include "engine/render/ModelFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/window/Window.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void DemoFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb");
        return;
    }
    engine::Log log;
    log.setEchoToStderr(false);
    engine::WindowConfig config;
    config.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    config.vsync = false;
    auto window = engine::Window::open(config, log);
    auto renderer = window ? engine::render::Renderer::create(RESTAURANT_DATA_DIR, log) : nullptr;
    const auto scene = renderer ? engine::render::demo::DemoScene::load(*renderer) : std::nullopt;
    if (!scene) {
        state.SkipWithError("the window, renderer or scene did not start");
        return;
    }
    float seconds = 0.0f;
    for (auto _ : state) {
        window->poll();
        scene->draw(*renderer, window->drawableSize(), seconds, glm::vec2(0.0f));
        window->present();  // waits for the software rasteriser to finish the frame
        seconds += 1.0f / 30.0f;
    }
    state.counters["triangles"] = renderer->stats().triangles;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
}
BENCHMARK(DemoFrame)
    ->Args({1280, 720})
    ->Args({1100, 500})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

void BakeFont(benchmark::State& state) {
    const std::string data = readFile(RESTAURANT_DATA_DIR "/fonts/DejaVuSans-Bold.ttf");
    for (auto _ : state) {
        std::string error;
        auto font = engine::render::Font::fromTrueType({data.begin(), data.end()}, error);
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(BakeFont)->Unit(benchmark::kMillisecond);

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
