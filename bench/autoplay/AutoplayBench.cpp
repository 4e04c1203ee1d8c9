// Whole-run figures of the bot playing headless over 30 game minutes with every table and food
// station open and all four staff hired: game seconds simulated per wall-clock second, the
// simulation cost of one frame once every table is busy (the game's frame alone, without the
// bot), and the peak memory.
// Prints medians of five runs. Run: build/bench/autoplay/bench_autoplay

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
#include "staff/CallPlateGarcom.h"
#include "staff/CallWashDishes.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

namespace {

constexpr double kGameSeconds = 30 * 60;
constexpr int kFps = 60;
constexpr int kRuns = 5;
constexpr const char* kPlaces[] = {"mesa0",     "churrasqueira", "italiana", "sushi",
                                   "sobremesa", "coffe",         "pia0"};

// The places are not bought by the bot yet: open every table and station directly, as bought places
// would.
void openEverything(Game& game) {
    for (const char* place : kPlaces) game.services().prefs.setInt(place, 0);
    for (int i = 1; i <= 5; ++i)
        for (const std::string& name : {"Table" + std::to_string(i), "Counter" + std::to_string(i)})
            if (engine::SceneObject* object = game.world().findIncludingHidden(name))
                object->setActive(true);
}

// Shows the staff and hands them to their queues, as the office's hires do.
void hireEveryone(Game& game) {
    engine::World& world = game.world();
    auto* waiters = world.find("CallPlateGarcom")->get<CallPlateGarcom>();
    auto* dishes = world.find("CallWashDishes")->get<CallWashDishes>();
    for (const char* name : {"Waiter1", "Waiter2", "Dishes1", "Dishes2"}) {
        engine::SceneObject* agent = world.findIncludingHidden(name);
        agent->setActive(true);
        if (auto* waiter = agent->get<WaiterScript>()) waiters->npcsWaiter.push_back(waiter);
        if (auto* dishwasher = agent->get<NPCWashDishes>())
            dishes->npcsDishes.push_back(dishwasher);
    }
}

struct RunFigures {
    double gameSecondsPerSecond;
    double frameMicroseconds;  // median of the busy frames
};

RunFigures playOnce(const std::filesystem::path& folder, int seed) {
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
    const long long busyFrom = 120LL * kFps;  // by two minutes every table has its customer
    std::vector<double> busyFrames;
    busyFrames.reserve(static_cast<std::size_t>(frames - busyFrom));
    for (long long frame = 0; frame < frames; ++frame) {
        if (!opened && game.world().findWithTag("Player")) {
            openEverything(game);
            hireEveryone(game);
            opened = true;
        }
        bot.beforeFrame(game.world());
        const auto before = std::chrono::steady_clock::now();
        game.frame(1.0 / kFps);
        if (frame >= busyFrom)
            busyFrames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before)
                    .count());
        bot.afterFrame(game.world());
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::nth_element(busyFrames.begin(), busyFrames.begin() + busyFrames.size() / 2,
                     busyFrames.end());
    RunFigures figures{kGameSeconds / wall, busyFrames[busyFrames.size() / 2]};
    std::printf(
        "  run %d: %.0f game s/s, %.1f us a busy frame; earned %d, served %d customers, lost %d\n",
        seed, figures.gameSecondsPerSecond, figures.frameMicroseconds, bot.moneyEarned(),
        bot.customersServed(), bot.customersLost());
    return figures;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("bench-autoplay-" + std::to_string(::getpid()));
    std::vector<double> rates, frameCosts;
    for (int run = 1; run <= kRuns; ++run) {
        RunFigures figures = playOnce(folder, run);
        rates.push_back(figures.gameSecondsPerSecond);
        frameCosts.push_back(figures.frameMicroseconds);
    }
    std::filesystem::remove_all(folder);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "autoplay, 30 game minutes, every table open, four staff: median %.0f game seconds per "
        "second, "
        "%.1f us per busy frame; peak memory %.1f MB\n",
        median(rates), median(frameCosts), usage.ru_maxrss / 1024.0);
    return 0;
}
