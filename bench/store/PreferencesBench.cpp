// The cost of the preference store in a frame: committing the frame's writes to a real file,
// and the reads the game makes every frame; and the cost at start of a store that a killed
// session left with a full write-ahead log, whose frames are checked before SQLite opens it.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/SqlitePreferences.h"
#include "engine/store/WriteAheadLog.h"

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

// A folder holding what a session killed after 300 frames of 100 writes leaves: the file, a
// write-ahead log near SQLite's checkpoint size (1,000 pages) and its index.
class KilledSession {
  public:
    KilledSession() {
        std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        if (const pid_t child = ::fork(); child == 0) {
            engine::Log log;
            log.setEchoToStderr(false);
            engine::SqlitePreferences prefs(_folder / "session" / "prefs.sqlite", log);
            const std::vector<std::string> names = keys(100);
            for (int frame = 1; frame <= 300; ++frame) {
                for (const auto& name : names)
                    prefs.setString(name, std::string(40, 'a' + frame % 26));
                prefs.commit();
            }
            ::_exit(0);  // killed: nothing is closed
        } else {
            ::waitpid(child, nullptr, 0);
        }
    }
    ~KilledSession() {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    /// A fresh copy of the session's files, as the next start finds them.
    fs::path freshCopy() const {
        std::error_code ignored;
        fs::remove_all(_folder / "start", ignored);
        fs::create_directory(_folder / "start");
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::copy_file(_folder / "session" / (std::string("prefs.sqlite") + suffix),
                          _folder / "start" / (std::string("prefs.sqlite") + suffix));
        return _folder / "start" / "prefs.sqlite";
    }
    std::string bytes(const char* suffix) const {
        std::ifstream in(_folder / "session" / (std::string("prefs.sqlite") + suffix),
                         std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    fs::path _folder;
};

void BM_OpenAfterAKilledSession(benchmark::State& state) {
    KilledSession session;
    state.counters["log_KiB"] = static_cast<double>(session.bytes("-wal").size()) / 1024;
    engine::Log log;
    log.setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path file = session.freshCopy();
        state.ResumeTiming();
        std::optional<engine::SqlitePreferences> prefs(std::in_place, file, log);
        benchmark::DoNotOptimize(prefs->getInt("key0"));
        state.PauseTiming();
        prefs.reset();  // closing moves the log into the file: the end of a run, not its start
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAfterAKilledSession)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_CheckWriteAheadLog(benchmark::State& state) {
    KilledSession session;
    const std::string log = session.bytes("-wal"), index = session.bytes("-shm");
    state.counters["log_KiB"] = static_cast<double>(log.size()) / 1024;
    for (auto _ : state) benchmark::DoNotOptimize(engine::checkWriteAheadLog(log, index));
}
BENCHMARK(BM_CheckWriteAheadLog)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
