// Whole-run figures of the bot playing headless: game seconds simulated per wall-clock second over
// 30 game minutes with every table and food station open, and the peak memory of the process.
// Prints the median of five runs. Run: build/bench/autoplay/bench_autoplay

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/bot/AutoPlayer.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneObject.h"

namespace {

constexpr double kGameSeconds = 30 * 60;
constexpr int kFps = 60;
constexpr int kRuns = 5;
constexpr const char* kPlaces[] = {"mesa0", "churrasqueira", "italiana", "sushi", "sobremesa", "coffe", "pia0"};

// The places are not bought by the bot yet: open every table and station directly, as bought places would.
void openEverything(Game& game) {
    for (const char* place : kPlaces) game.services().prefs.setInt(place, 0);
    for (int i = 1; i <= 5; ++i)
        for (const std::string& name : {"Table" + std::to_string(i), "Counter" + std::to_string(i)})
            if (engine::SceneObject* object = game.world().findIncludingHidden(name)) object->setActive(true);
}

double gameSecondsPerSecond(const std::filesystem::path& folder, int seed) {
    std::filesystem::remove_all(folder);
    RunOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    options.seed = static_cast<std::uint32_t>(seed);
    options.now = "2026-12-23 10:00:00";
    engine::Log log;
    log.setEchoToStderr(false);
    Game game(options, log);
    AutoPlayer bot;
    const auto started = std::chrono::steady_clock::now();
    bool opened = false;
    const long long frames = static_cast<long long>(kGameSeconds * kFps);
    for (long long frame = 0; frame < frames; ++frame) {
        if (!opened && game.world().findWithTag("Player")) {
            openEverything(game);
            opened = true;
        }
        bot.beforeFrame(game.world());
        game.frame(1.0 / kFps);
        bot.afterFrame(game.world());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("  run %d: %.0f game s/s; earned %d, served %d customers, lost %d\n", seed, kGameSeconds / wall,
                bot.moneyEarned(), bot.customersServed(), bot.customersLost());
    return kGameSeconds / wall;
}

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / ("bench-autoplay-" + std::to_string(::getpid()));
    std::vector<double> rates;
    for (int run = 1; run <= kRuns; ++run) rates.push_back(gameSecondsPerSecond(folder, run));
    std::filesystem::remove_all(folder);
    std::sort(rates.begin(), rates.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("autoplay, 30 game minutes, every table open: median %.0f game seconds per second; peak memory %.1f MB\n",
                rates[rates.size() / 2], usage.ru_maxrss / 1024.0);
    return 0;
}
