// The cost of the preference store in a frame: committing the frame's writes to a real file,
// and the reads the game makes every frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

// A store in a new folder under the temp folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        _log.setEchoToStderr(false);
        _prefs.emplace(_folder / "prefs.sqlite", _log);
    }
    ~ScratchStore() {
        _prefs.reset();
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    engine::SqlitePreferences& prefs() { return *_prefs; }

private:
    fs::path _folder;
    engine::Log _log;
    std::optional<engine::SqlitePreferences> _prefs;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("key" + std::to_string(i));
    return names;
}

void BM_Commit100IntWrites(benchmark::State& state) {
    ScratchStore store;
    const std::vector<std::string> names = keys(100);
    int frame = 0;
    for (auto _ : state) {
        ++frame;  // new values every frame, so every write reaches the file
        for (const auto& name : names) store.prefs().setInt(name, frame);
        store.prefs().commit();
    }
}
BENCHMARK(BM_Commit100IntWrites)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    ScratchStore store;
    const std::vector<std::string> names = keys(100);
    for (const auto& name : names) store.prefs().setInt(name, 1);
    store.prefs().commit();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.prefs().getInt(names[next]));
        next = (next + 1) % names.size();
    }
}
BENCHMARK(BM_GetInt)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
