// render_demo: opens a window on a small restaurant drawn with every model, billboard kind and
// UI piece. Arrow keys / WASD / a gamepad walk the player. With --screenshot FILE --frames N it
// draws N frames, writes the last one to FILE and exits.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/files/DataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/window/Window.h"
#include "platform/Log.h"

namespace {

// The defaults describe an interactive run; parseOptions() overwrites just the fields named on the
// command line.
struct Options {
    std::string screenshot;
    int frames = 0;  // 0: run until the window closes
    glm::ivec2 size{1280, 720};
    std::string dataDir = RESTAURANT_DATA_DIR;
};

// The whole text must be a positive number: "30" passes, while "30x", "0" and an empty text fail.
// `value` may already have changed when this returns false, so callers must give up then.
bool parseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// An option that comes last without its value falls through to the final else and is rejected like
// an unknown one.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            if (!parseInt(argv[++i], options.frames)) return false;
        } else if (arg == "--size" && hasValue) {
            const std::string_view size = argv[++i];
            const auto x = size.find('x');
            // "1280x720" splits at the first x; "1280x720x2" fails because "720x2" is not wholly a
            // number.
            if (x == std::string_view::npos || !parseInt(size.substr(0, x), options.size.x) ||
                !parseInt(size.substr(x + 1), options.size.y)) {
                return false;
            }
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else {
            return false;
        }
    }
    // A screenshot is taken on the last frame, so it needs a frame count; without one the loop has
    // no last frame.
    return !(options.screenshot.size() && options.frames == 0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: render_demo [--size WxH] [--data-dir DIR] "
                     "[--screenshot FILE --frames N]\n");
        // Bad arguments exit with 2, a failure during setup or saving with 1.
        return 2;
    }
    engine::Log log;
    engine::WindowConfig config;
    config.title = "Restaurant render demo";
    config.size = options.size;
    config.vsync = options.screenshot.empty();
    auto window = engine::Window::open(config, log);
    if (!window) return 1;
    const engine::DataFolder files(options.dataDir);
    auto renderer = engine::render::Renderer::create(files, log);
    if (!renderer) return 1;
    const auto scene = engine::render::demo::DemoScene::load(*renderer);
    if (!scene) return 1;

    glm::vec2 walked{0.0f};
    constexpr float kFrameTime = 1.0f / 30.0f;  // fixed, so a screenshot is repeatable
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        const engine::FrameInput input = window->poll();
        if (input.quitRequested) break;
        // Walking covers 4 units per second of scene time, about 0.13 a frame at full tilt. Keys
        // and stick add up when used together.
        walked += (input.keyAxis + input.stickAxis) * 4.0f * kFrameTime;
        // Time comes from the frame number, not a clock: frame 30 is drawn at second 1 however
        // long the frames took.
        scene->draw(*renderer, window->drawableSize(), static_cast<float>(frame) * kFrameTime,
                    walked);
        // Saved after the last frame is drawn and before it is presented.
        if (!options.screenshot.empty() && frame + 1 == options.frames) {
            if (!window->screenshot(options.screenshot)) return 1;
            const auto stats = renderer->stats();
            log.info("render_demo: wrote " + options.screenshot + " (" +
                     std::to_string(stats.drawCalls) + " draw calls, " +
                     std::to_string(stats.triangles) + " triangles)");
        }
        window->present();
    }
    return 0;
}
