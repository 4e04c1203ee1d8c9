// The preferences' write-ahead log as a killed session leaves it, then damaged: whatever would
// make SQLite load an older state in silence is kept aside with its database in one line, and a
// torn tail after the last commit (what a crash leaves) still loads every commit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "StoreTestSupport.h"
#include "engine/store/SqlitePreferences.h"

namespace {

using namespace store_test;

constexpr int kCommits = 8;
constexpr std::size_t kLogHeader = 32, kFrameHeader = 24, kPage = 4096,
                      kFrame = kFrameHeader + kPage;

// A session that committed kCommits frames of play and was killed: its file, log and index stay.
void makeKilledSession(const fs::path& file) {
    ASSERT_EQ(inChildProcess([&]() -> int {
                  engine::Log log;
                  log.setEchoToStderr(false);
                  engine::SqlitePreferences prefs(file, log);
                  for (int commit = 1; commit <= kCommits; ++commit) {
                      prefs.setInt("Dinheiro", 100 * commit);
                      prefs.setString("note" + std::to_string(commit), std::string(1500, 'n'));
                      prefs.commit();
                  }
                  ::_exit(0);  // no close: the log is not moved into the file
              }),
              0);
    ASSERT_GE(fs::file_size(file.string() + "-wal"), kLogHeader + 6 * kFrame);
}

void flipBit(std::string& bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
}

struct Mutation {
    const char* name;
    bool keptAside;
    std::function<void(std::string& log)> apply;
    bool removeIndex = false;
};

const Mutation kMutations[] = {
    {"a flipped bit in the first frame", true,
     [](std::string& log) { flipBit(log, kLogHeader + kFrameHeader + 7); }},
    {"a flipped bit in a middle frame", true,
     [](std::string& log) { flipBit(log, kLogHeader + 3 * kFrame + kFrameHeader + 900); }},
    {"a flipped bit in a frame's header", true,
     [](std::string& log) { flipBit(log, kLogHeader + 2 * kFrame + 2); }},
    {"a flipped bit in the log's header", true, [](std::string& log) { flipBit(log, 20); }},
    {"the log cut one byte short", true, [](std::string& log) { log.pop_back(); }},
    {"the log cut inside its last frame", true,
     [](std::string& log) { log.resize(log.size() - kPage / 2); }},
    {"the log cut to its header", true, [](std::string& log) { log.resize(kLogHeader - 1); }},
    {"the log emptied", true, [](std::string& log) { log.clear(); }},
    {"a flipped bit in a middle frame, the index gone", true,
     [](std::string& log) { flipBit(log, kLogHeader + 3 * kFrame + kFrameHeader + 900); }, true},
    // What a crash leaves: frames of a transaction that never committed, or half a frame.
    {"an uncommitted frame after the last commit", false,
     [](std::string& log) {
         std::string frame = log.substr(log.size() - kFrame);
         frame[4] = frame[5] = frame[6] = frame[7] = 0;  // no commit
         flipBit(frame, 100);                            // nor the sum of a finished write
         log += frame;
     }},
    {"half a frame after the last commit", false,
     [](std::string& log) { log += log.substr(log.size() - kFrame, kFrameHeader + kPage / 3); }},
    {"only a frame header after the last commit", false,
     [](std::string& log) { log += log.substr(log.size() - kFrame, kFrameHeader); }},
};

TEST(WriteAheadLog, DamageBeforeTheLastCommitIsKeptAsideAndATornTailStillLoadsEveryCommit) {
    for (const Mutation& mutation : kMutations) {
        SCOPED_TRACE(mutation.name);
        TestFolder folder;
        const fs::path file = folder / "prefs.sqlite";
        makeKilledSession(file);
        std::string log = readBytes(file.string() + "-wal");
        mutation.apply(log);
        writeBytes(file.string() + "-wal", log);
        if (mutation.removeIndex) fs::remove(file.string() + "-shm");
        const std::string database = readBytes(file);

        RecordingLog recorder;
        engine::SqlitePreferences prefs(file, recorder.log);
        const std::vector<std::string> aside = folder.namesStartingWith("prefs.sqlite.corrupt-");
        if (!mutation.keptAside) {
            EXPECT_TRUE(recorder.errors().empty()) << recorder.errors()[0];
            EXPECT_EQ(prefs.getInt("Dinheiro"), 100 * kCommits);
            EXPECT_TRUE(aside.empty());
            continue;
        }
        EXPECT_TRUE(prefs.entries().empty()) << "loaded Dinheiro " << prefs.getInt("Dinheiro");
        if (recorder.errors().size() != 1 || aside.empty()) {
            ADD_FAILURE() << "not kept aside with one error line";
            continue;
        }
        EXPECT_NE(recorder.errors()[0].find("write-ahead log"), std::string::npos)
            << recorder.errors()[0];
        EXPECT_EQ(readBytes(folder / aside[0]), database);
        EXPECT_EQ(readBytes(folder / (aside[0] + "-wal")), log) << "the log is kept as it was";
    }
}

TEST(WriteAheadLog, ASessionKilledAgainAndAgainNeverLooksDamaged) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    for (int round = 0; round < 4; ++round) {
        makeKilledSession(file);
        RecordingLog recorder;
        EXPECT_EQ(engine::SqlitePreferences(file, recorder.log).getInt("Dinheiro"), 100 * kCommits);
        EXPECT_TRUE(recorder.errors().empty()) << recorder.errors()[0];
    }
}

}  // namespace
