#pragma once
// A window without vsync and a renderer on it, for the benchmarks that draw. Where there is no
// display, or either does not start, the benchmark is skipped with the reason.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace bench {

struct DrawingWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::render::Renderer> renderer;  // null when the benchmark was skipped

    static DrawingWindow open(benchmark::State& state, glm::ivec2 size,
                              const engine::FileService& files, engine::Log& log) {
        DrawingWindow drawing;
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no DISPLAY: run under Xvfb");
            return drawing;
        }
        engine::WindowConfig config;
        config.size = size;
        config.vsync = false;
        drawing.window = engine::Window::open(config, log);
        if (drawing.window) drawing.renderer = engine::render::Renderer::create(files, log);
        if (!drawing.renderer) state.SkipWithError("the window or renderer did not start");
        return drawing;
    }
};

}  // namespace bench
