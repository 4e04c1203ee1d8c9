// The late game in a window: every place bought, the four staff hired and the bot playing (with
// the advertisements offline, so that no card hides the restaurant), drawn
// as the windowed runner draws it (interface layout, pointers, the adaptive render scale, a sleep
// to 60 fps). Prints the median, p95 and p99 of the frame (between two frames, the sleep
// included) and of the work (input to present) for each window size, once the render scale has
// had time to settle, and the scale it ended at.
// With --still the clock is stopped once settled, as an advertisement on screen does, and the
// steps run as the windowed runner runs them then (60 a second that look for input, a game frame
// only now and then, drawn only when the picture changed): it prints the CPU the whole process
// takes, rasteriser threads included.
// Run under Xvfb with a screen as large as the largest size, e.g. bench/lategame/run.sh.
// --series FILE appends one line per counted frame: size, seconds, work in ms, triangles, whether
// it drew the shadow cache anew, render scale. --screenshot NAME saves the last frame as it was
// drawn at the scale it ended at, as NAME-WxH.png.
//   bench_lategame [--seconds S] [--settle S] [--render-scale S] [--still] [--series FILE]
//   [--screenshot NAME] [WxH ...] (default sizes 1280x720 2400x1080)

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/RedrawWatch.h"
#include "app/bot/AutoPlayer.h"
#include "engine/render/RenderScaleControl.h"
#include "engine/render/Renderer.h"
#include "engine/store/SqlitePreferences.h"
#include "engine/view/PointerRouter.h"
#include "engine/view/SceneCamera.h"
#include "engine/view/SceneView.h"
#include "engine/view/UiLayout.h"
#include "engine/window/Window.h"
#include "platform/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Settings {
    double seconds = 20;  // measured, after the settling
    double settle = 8;    // real seconds first: the restaurant fills and the render scale settles
    std::optional<float> renderScale;
    bool still = false;
    std::string series;      // a file for each counted frame's work and what it drew, or nothing
    std::string screenshot;  // a picture of the last frame (WxH appended to the name), or nothing
    std::vector<glm::ivec2> sizes;
};

// A player's folder as the late game leaves it: the tutorial done, every place bought, the
// four staff hired, the office visited.
void writeLateGamePrefs(const std::filesystem::path& folder, engine::Log& log) {
    std::filesystem::create_directories(folder);
    engine::SqlitePreferences prefs(folder / "prefs.sqlite", log);
    for (const char* key : {"arrow0", "arrow1", "arrow2", "arrow3", "arrow4", "arrow5", "Dishes1",
                            "Dishes2", "Waiter1", "Waiter2", "ExclamationPoint"})
        prefs.setInt(key, 1);
    for (const char* place : {"mesa0", "mesa1", "mesa2", "mesa3", "mesa4", "churrasqueira",
                              "italiana", "sushi", "sobremesa", "coffe", "pia0", "motoboy"})
        prefs.setInt(place, 0);
    prefs.setInt("Dinheiro", 500);
    prefs.commit();
}

// CPU seconds of the whole process, the rasteriser's threads included.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

std::string figures(const std::vector<double>& seconds) {
    char text[120];
    std::snprintf(text, sizeof text, "median %.1f ms, p95 %.1f ms, p99 %.1f ms",
                  percentile(seconds, 0.5) * 1e3, percentile(seconds, 0.95) * 1e3,
                  percentile(seconds, 0.99) * 1e3);
    return text;
}

int measure(const Settings& settings, glm::ivec2 size) {
    engine::Log log;
    log.setEchoToStderr(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("bench-lategame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    writeLateGamePrefs(folder, log);

    RunOptions options;
    options.dataDir = folder.string();
    options.seed = 1;
    options.now = "2026-12-23 10:00:00";
    options.ads =
        "offline";  // no advertisement cards over the restaurant: its frames are what is measured
    options.width = size.x;
    options.height = size.y;
    engine::WindowConfig config;
    config.size = size;
    config.vsync = false;
    auto window = engine::Window::open(config, log);
    if (!window) return 1;
    int result = 0;
    {
        Game game(options, log);
        auto renderer = engine::render::Renderer::create(game.services().files, log);
        if (!renderer) return 1;
        std::optional<engine::render::RenderScaleControl> scaleControl;
        if (settings.renderScale) {
            renderer->setRenderScale(*settings.renderScale);
        } else {
            scaleControl.emplace(kFrameSeconds);
        }
        engine::WorldRuntime& world = game.world();
        engine::view::SceneView view(*renderer);
        engine::view::UiLayout layout;
        engine::view::PointerRouter router;
        AutoPlayer bot;

        std::vector<double> frames, work, cacheFrames;
        FILE* series = settings.series.empty() ? nullptr : std::fopen(settings.series.c_str(), "a");
        double cpuAtCount = -1;
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        Clock::time_point lastRun = start - std::chrono::milliseconds(16);
        RedrawWatch redraws;
        double cpuAtStill = -1;
        long long stillFrames = 0, stillRun = 0, stillDrawn = 0;
        for (;;) {
            const Clock::time_point frameStart = Clock::now();
            const double elapsed = std::chrono::duration<double>(frameStart - start).count();
            if (elapsed >= settings.settle + settings.seconds) break;
            const bool counted = elapsed >= settings.settle;
            if (counted && cpuAtCount < 0) cpuAtCount = processCpuSeconds();
            if (settings.still && counted && cpuAtStill < 0) {
                game.services().time.setTimeScale(0);
                cpuAtStill = processCpuSeconds();
            }
            const engine::FrameInput input = window->poll();
            // Once still, a step runs the game only when the runner's watch says so, and draws
            // only a changed picture, as the windowed runner does.
            const bool still = cpuAtStill >= 0;
            bool drawn = false;
            if (!still || redraws.needsFrame(input, elapsed)) {
                const glm::ivec2 viewport = window->drawableSize();
                layout.build(world, viewport,
                             engine::view::renderCamera(engine::view::shownCamera(world)),
                             router.heldButtons(), nullptr);
                router.route(input, layout);
                if (!still) bot.beforeFrame(world);  // the bot would press on through a panel
                game.frame(std::chrono::duration<double>(frameStart - lastRun).count());
                lastRun = frameStart;
                if (!still) bot.afterFrame(world);
                redraws.ran(world, elapsed);
                drawn = view.draw(world, viewport, router.heldButtons(),
                                  engine::render::Redraw::WhenChanged);
                if (drawn) window->present();
                if (still) ++stillRun;
            }
            if (still) {
                ++stillFrames;
                stillDrawn += drawn ? 1 : 0;
            }
            const double workSeconds =
                std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (counted) work.push_back(workSeconds);
            if (counted && drawn && renderer->stats().shadowCacheDrawn)
                cacheFrames.push_back(workSeconds);
            if (series && counted)
                std::fprintf(series, "%dx%d\t%.3f\t%.2f\t%d\t%d\t%.1f\n", size.x, size.y, elapsed,
                             workSeconds * 1e3, renderer->stats().triangles,
                             renderer->stats().shadowCacheDrawn ? 1 : 0,
                             static_cast<double>(renderer->renderScale()));
            if (scaleControl) scaleControl->setWindow(size.x, size.y);
            if (scaleControl && drawn && scaleControl->addFrame(workSeconds))
                renderer->setRenderScale(scaleControl->scale());
            // Still, the step waits for input or the next still frame, as the runner's loop does.
            const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(kFrameSeconds));
            if (still && redraws.clockStopped()) {
                const double now = std::chrono::duration<double>(Clock::now() - start).count();
                window->waitForInput(
                    std::max(redraws.stillFrameDue() - now,
                             std::chrono::duration<double>(due - Clock::now()).count()));
            } else {
                std::this_thread::sleep_until(due);
            }
            const Clock::time_point now = Clock::now();
            if (counted) frames.push_back(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        if (!settings.screenshot.empty()) {
            game.services().time.setTimeScale(0);
            renderer->forgetShown();
            view.draw(world, window->drawableSize(), router.heldButtons(),
                      engine::render::Redraw::Always);
            window->screenshot(settings.screenshot + "-" + std::to_string(size.x) + "x" +
                               std::to_string(size.y) + ".png");
        }
        const double cpuPerFrame = frames.empty() ? 0
                                                  : (processCpuSeconds() - cpuAtCount) /
                                                        static_cast<double>(frames.size());
        std::printf(
            "late game %dx%d at scale %.1f: %zu frames; frame %s (%.0f fps); work %s; CPU %.1f ms "
            "a frame; "
            "%d triangles, %d draw calls\n",
            size.x, size.y, static_cast<double>(renderer->renderScale()), frames.size(),
            figures(frames).c_str(), 1.0 / percentile(frames, 0.5), figures(work).c_str(),
            cpuPerFrame * 1e3, renderer->stats().triangles, renderer->stats().drawCalls);
        if (!cacheFrames.empty())
            std::printf("  %zu frames drew the shadow cache anew: work %s\n", cacheFrames.size(),
                        figures(cacheFrames).c_str());
        if (cpuAtStill >= 0) {
            std::printf(
                "  still picture: %.1f %% of a core; of %lld steps %lld ran the game, %lld drew\n",
                (processCpuSeconds() - cpuAtStill) / settings.seconds * 100.0, stillFrames,
                stillRun, stillDrawn);
        }
        std::fflush(stdout);
        if (series) std::fclose(series);
        if (frames.empty()) result = 1;
        game.close();
    }
    std::filesystem::remove_all(folder);
    return result;
}

std::optional<glm::ivec2> parseSize(const std::string& text) {
    int width = 0, height = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width < 64 ||
        height < 64)
        return std::nullopt;
    return glm::ivec2(width, height);
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue) {
            settings.seconds = std::atof(argv[++i]);
        } else if (arg == "--settle" && hasValue) {
            settings.settle = std::atof(argv[++i]);
        } else if (arg == "--render-scale" && hasValue) {
            settings.renderScale = static_cast<float>(std::atof(argv[++i]));
        } else if (arg == "--series" && hasValue) {
            settings.series = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            settings.screenshot = argv[++i];
        } else if (arg == "--still") {
            settings.still = true;
        } else if (const auto size = parseSize(arg)) {
            settings.sizes.push_back(*size);
        } else {
            std::fprintf(stderr, "bench_lategame: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (settings.sizes.empty()) settings.sizes = {{1280, 720}, {2400, 1080}};
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "bench_lategame: no DISPLAY: run under Xvfb (bench/lategame/run.sh)\n");
        return 1;
    }
    int result = 0;
    for (const glm::ivec2 size : settings.sizes) result = std::max(result, measure(settings, size));
    return result;
}
