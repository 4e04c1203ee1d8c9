// Unreadable preference files and failing commits: nothing is lost or overwritten, one error
// line says what happened, and the store keeps working.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "StoreTestSupport.h"
#include "engine/store/SqlitePreferences.h"
#include "engine/store/StoreAccess.h"

namespace {

using engine::SqlitePreferences;
using namespace store_test;

// Runs sql on a new database at file and closes it, so the store under test later opens a finished
// file. It returns void because ASSERT_EQ needs that, and a failed ASSERT_EQ leaves only this
// helper: the calling test carries on with whatever was made.
void makeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store written by us with bytes at offset then overwritten with garbage.
void makeDamagedStore(const fs::path& file, std::size_t offset, std::size_t length) {
    {
        // The store lives in its own block so that it is closed, its queued values committed,
        // before the bytes are read back. 400 values of 100 characters come to at least 40,000
        // bytes, well past the highest damaged byte at 2 * 4096 + 8 = 8200.
        engine::Log log;
        SqlitePreferences prefs(file, log);
        for (int i = 0; i < 400; ++i)
            prefs.setString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), offset + length);
    // Swaps length bytes for the same number of 0xee bytes, so the file keeps its size and only
    // the content of the chosen page is wrong.
    bytes.replace(offset, length, length, '\xee');
    writeBytes(file, bytes);
}

// One kind of file the store must refuse to read: name labels a failure, and make creates the file
// or folder at a path where nothing exists yet.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// The cases go from files that are no database at all, through databases with the wrong tables or
// values, to the store's own file with damaged pages.
const UnreadableCase kUnreadableCases[] = {
    {"text", [](const fs::path& f) { writeBytes(f, "Dinheiro=100\narrow0=1\n"); }},
    {"a long text", [](const fs::path& f) { writeBytes(f, std::string(20000, 'z')); }},
    {"another program's database",
     [](const fs::path& f) { makeDatabase(f, "CREATE TABLE scores(name, points)"); }},
    {"a prefs table with other columns",
     [](const fs::path& f) { makeDatabase(f, "CREATE TABLE prefs(name TEXT PRIMARY KEY, data)"); }},
    {"a prefs table without a primary key",
     [](const fs::path& f) { makeDatabase(f, "CREATE TABLE prefs(key TEXT, type TEXT, value)"); }},
    {"an int holding text",
     [](const fs::path& f) {
         makeDatabase(f,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                      "INSERT INTO prefs VALUES('Dinheiro', 'int', 'lots')");
     }},
    {"an int beyond 32 bits",
     [](const fs::path& f) {
         // 4294967296 is 2^32, which SQLite's 64-bit integers hold without trouble. Cut down to 32
         // bits it would become 0, so the store has to check the range instead of narrowing.
         makeDatabase(f,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                      "INSERT INTO prefs VALUES('Dinheiro', 'int', 4294967296)");
     }},
    {"an unknown type",
     [](const fs::path& f) {
         makeDatabase(f,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                      "INSERT INTO prefs VALUES('timer', 'double', 1.5)");
     }},
    {"a string holding a blob",
     [](const fs::path& f) {
         makeDatabase(f,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                      "INSERT INTO prefs VALUES('_language', 'string', x'00ff')");
     }},
    // Pages are 4096 bytes; page 2 holds the table's root, page 3 its key index, which a plain
    // read of every row never visits.
    {"a damaged table page", [](const fs::path& f) { makeDamagedStore(f, 4096, 200); }},
    {"a damaged index page", [](const fs::path& f) { makeDamagedStore(f, 2 * 4096, 8); }},
    {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
};

// Takes each case through the same steps: make the bad file, open a store over it, write one
// value, then check what was kept aside, what was logged and what a second opening finds.
TEST(SqlitePreferencesUnreadable, KeepsTheFileAsideLogsOneErrorAndStartsEmpty) {
    for (const auto& unreadable : kUnreadableCases) {
        SCOPED_TRACE(unreadable.name);
        TestFolder folder;
        const fs::path file = folder / "prefs.sqlite";
        unreadable.make(file);
        const bool isFolder = fs::is_directory(file);
        // Taken before the store opens, as the reference for the kept file. A folder has no bytes
        // to compare, so for it only the kind of entry is checked later.
        const std::string bytes = isFolder ? "" : readBytes(file);

        RecordingLog recorder;
        {
            // The block closes the store, which commits the queued 100. The fresh file must
            // therefore be usable under the original name, not merely empty.
            SqlitePreferences prefs(file, recorder.log);
            EXPECT_TRUE(prefs.entries().empty());
            prefs.setInt("Dinheiro", 100);
        }
        // SQLite's own companion files may have moved along; the kept file sorts first.
        const std::vector<std::string> aside = folder.namesStartingWith("prefs.sqlite.corrupt-");
        // An assertion rather than an expectation, because aside[0] is used from here on and would
        // be out of range in an empty list.
        ASSERT_FALSE(aside.empty());
        for (std::size_t i = 1; i < aside.size(); ++i)
            EXPECT_TRUE(aside[i] == aside[0] + "-wal" || aside[i] == aside[0] + "-shm") << aside[i];
        if (isFolder)
            EXPECT_TRUE(fs::is_directory(folder / aside[0]));
        else
            EXPECT_EQ(readBytes(folder / aside[0]), bytes);

        const std::vector<std::string> errors = recorder.errors();
        ASSERT_EQ(errors.size(), 1u);
        // The kept file's path begins with the original path, followed by a dot. Searching with a
        // trailing space therefore finds the original only where it is named by itself.
        EXPECT_NE(errors[0].find(file.string() + " "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find((folder / aside[0]).string()), std::string::npos) << errors[0];

        SqlitePreferences reopened(file, recorder.log);
        EXPECT_EQ(reopened.getInt("Dinheiro"), 100);
        // The same recorder serves both openings, so a count still at one shows that reopening the
        // new file logged no further error.
        EXPECT_EQ(recorder.errors().size(), 1u);
    }
}

TEST(SqlitePreferencesUnreadable, MovesTheLogOfAnUnreadableFileAlongWithIt) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    writeBytes(file, "not a database");
    // SQLite finds a write-ahead log by the database's name plus \"-wal\". Left behind, this log
    // would sit beside the new, unrelated database; moved under the matching new name, it still
    // belongs to its file.
    writeBytes(file.string() + "-wal", "its write-ahead log");
    RecordingLog recorder;
    SqlitePreferences prefs(file, recorder.log);

    const std::vector<std::string> aside = folder.namesStartingWith("prefs.sqlite.corrupt-");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(readBytes(folder / aside[0]), "not a database");
    EXPECT_EQ(readBytes(folder / (aside[0] + "-wal")), "its write-ahead log");
    EXPECT_EQ(recorder.errors().size(), 1u);
}

TEST(SqlitePreferencesUnreadable, NeverOverwritesAFileKeptAsideBefore) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    RecordingLog recorder;
    // The second round overwrites the store created in the first, which was closed at the end of
    // that round's body. Both rounds keep a file of the same original name, so a fixed name for
    // kept files would lose the first.
    for (const char* bytes : {"first broken file", "second broken file"}) {
        writeBytes(file, bytes);
        SqlitePreferences prefs(file, recorder.log);
    }
    std::vector<std::string> kept;
    for (const auto& name : folder.namesStartingWith("prefs.sqlite.corrupt-"))
        kept.push_back(readBytes(folder / name));
    // Sorting the contents makes the comparison independent of how the kept files are named and in
    // which order they are listed.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken file", "second broken file"}));
    EXPECT_EQ(recorder.errors().size(), 2u);
}

// Playing on in memory would start a brand-new game that saves nothing: the store refuses.
TEST(SqlitePreferencesUnreadable, StopsWithTheReasonWhenNoFileCanBeMade) {
    TestFolder folder;
    // A regular file takes the place of the parent folder, so no path below it can be created,
    // whatever rights the account running the test has.
    writeBytes(folder / "data", "a file where the data folder should be");
    RecordingLog recorder;
    try {
        SqlitePreferences prefs(folder / "data" / "prefs.sqlite", recorder.log);
        ADD_FAILURE() << "opened a store where no file can be made";
    } catch (const engine::StoreAccessError& e) {
        EXPECT_NE(std::string(e.what()).find("data/prefs.sqlite"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readBytes(folder / "data"), "a file where the data folder should be");
}

// On Linux a removed file lives on through its open descriptors, so writes to it can succeed and
// still be lost. The commit after the removal has to notice this and build a new file.
TEST(SqlitePreferencesCommit, WritesEverythingAgainWhenTheFileWasRemovedWhileOpen) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    RecordingLog recorder;
    {
        SqlitePreferences prefs(file, recorder.log);
        prefs.setInt("Dinheiro", 250);
        prefs.commit();
        // The empty suffix stands for the database itself. fs::remove only returns false for a
        // name that is absent, so it does not matter which companion files exist.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
        prefs.setInt("arrow0", 1);
        prefs.commit();
        EXPECT_EQ(recorder.errors().size(), 1u);
    }
    SqlitePreferences reopened(file, recorder.log);
    // 250 was committed before the removal and was no longer a pending change. Finding it here
    // shows that the new file received the values held in memory, not just the change to arrow0.
    EXPECT_EQ(reopened.getInt("Dinheiro"), 250);
    EXPECT_EQ(reopened.getInt("arrow0"), 1);
    EXPECT_EQ(recorder.errors().size(), 1u);
}

TEST(SqlitePreferencesCommit, KeepsTheChangesQueuedWhileTheDiskIsFullAndWritesThemLater) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    const std::string big(SqlitePreferences::kMaxValueBytes, 'b');
    // The file size limit and the signal setting apply to a whole process, so they are changed in
    // a child. Expectations failing there would not reach the parent's test result, hence the
    // numbered return values.
    const int result = inChildProcess([&] {
        RecordingLog recorder;
        SqlitePreferences prefs(file, recorder.log);
        prefs.setInt("Dinheiro", 100);
        prefs.commit();

        ::signal(SIGXFSZ, SIG_IGN);
        // Caps each file at 1 MiB. Going over it normally kills the process with SIGXFSZ; with the
        // signal ignored the write fails with an error instead, much as on a full disk. The hard
        // limit stays unlimited so that the cap can be lifted again below.
        const rlimit full{1 << 20, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &full);
        for (int i = 0; i < 32; ++i) prefs.setString("big" + std::to_string(i), big);  // 2 MiB
        prefs.setInt("Dinheiro", 90);
        // Both commits fail, since 2 MiB cannot fit under the 1 MiB cap, but only the first may
        // log an error. The getter must still answer with the queued 90.
        prefs.commit();
        prefs.commit();
        if (recorder.errors().size() != 1) return 1;
        if (prefs.getInt("Dinheiro") != 90) return 2;
        RecordingLog otherReader;
        if (SqlitePreferences(file, otherReader.log).getInt("Dinheiro") != 100)
            return 5;  // all or nothing

        const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &room);
        // Nothing was set since the failures, so this commit has only the kept queue to write.
        // Success adds no error and ends the log with an Info line.
        prefs.commit();
        if (recorder.errors().size() != 1) return 3;
        if (recorder.lines.back().level != engine::LogLevel::Info) return 4;
        return 0;
    });
    ASSERT_EQ(result, 0);
    RecordingLog recorder;
    SqlitePreferences reopened(file, recorder.log);
    EXPECT_EQ(reopened.getInt("Dinheiro"), 90);
    EXPECT_EQ(reopened.getString("big31"), big);
    EXPECT_TRUE(recorder.errors().empty());
}

}  // namespace

namespace {

// Copies of a preferences file and its write-ahead log as a killed session leaves them: the
// session's values are in the log only.
void makeLoggedSession(const fs::path& file, const fs::path& copy) {
    // The copies are taken while this store is still open. Closing the last connection would make
    // SQLite write the log back into the database and delete it, leaving nothing to copy.
    RecordingLog recorder;
    SqlitePreferences prefs(file, recorder.log);
    prefs.setInt("Dinheiro", 4321);
    prefs.commit();
    for (const char* suffix : {"", "-wal"})
        fs::copy_file(file.string() + suffix, copy.string() + suffix);
}

// Any size too short for SQLite's header: at one byte SQLite itself deleted the log.
TEST(SqlitePreferencesUnreadable, KeepsAsideALogWhoseFileWasEmptiedCutOrRemoved) {
    // -1 stands for a removed file, the others for the size it is cut to; 99 is one byte short of
    // SQLite's 100-byte header.
    for (const int size : {-1, 0, 1, 99}) {
        SCOPED_TRACE(size < 0 ? "file removed" : "file cut to " + std::to_string(size) + " bytes");
        TestFolder folder;
        const fs::path file = folder / "prefs.sqlite";
        makeLoggedSession(folder / "session.sqlite", file);
        const std::string log = readBytes(file.string() + "-wal");
        ASSERT_FALSE(log.empty());
        if (size < 0)
            fs::remove(file);
        else
            fs::resize_file(file, static_cast<std::uintmax_t>(size));
        // A removed file counts as empty. The check on aside[0] below then expects an empty file
        // under the kept name, with the log beside it, so the pair looks the same as for a file
        // cut to 0 bytes.
        const std::string kept = size < 0 ? "" : readBytes(file);

        RecordingLog recorder;
        {
            SqlitePreferences prefs(file, recorder.log);
            EXPECT_TRUE(prefs.entries().empty());
            prefs.setInt("arrow0", 1);
        }
        const std::vector<std::string> aside = folder.namesStartingWith("prefs.sqlite.corrupt-");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readBytes(folder / aside[0]), kept);
        EXPECT_EQ(readBytes(folder / (aside[0] + "-wal")), log);
        ASSERT_EQ(recorder.errors().size(), 1u);
        EXPECT_NE(recorder.errors()[0].find(aside[0]), std::string::npos) << recorder.errors()[0];
        // The value was committed when the block above closed its store, so the replacement file
        // works and opens without a second error.
        EXPECT_EQ(SqlitePreferences(file, recorder.log).getInt("arrow0"), 1);
        EXPECT_EQ(recorder.errors().size(), 1u);
    }
}

// Commits a changed value every frame, as a long session does, in a folder with little room;
// 0 when every commit succeeded and the file holds the last value.
int commitFrames(const fs::path& file, int frames) {
    // Results come back as numbers because one caller runs this in a child process: 1 when an
    // error was logged, 2 when the last value cannot be read back.
    RecordingLog recorder;
    {
        SqlitePreferences prefs(file, recorder.log);
        for (int frame = 1; frame <= frames; ++frame) {
            prefs.setInt("Dinheiro", frame);
            // The text length cycles through 0, 300 and so on up to 1800 characters: frame 6
            // writes 1800, frame 7 none. The row keeps growing and shrinking instead of being
            // rewritten at one size.
            prefs.setString("note", std::string(static_cast<std::size_t>(frame % 7) * 300, 'n'));
            prefs.commit();
        }
    }
    if (!recorder.errors().empty()) return 1;
    RecordingLog reader;
    return SqlitePreferences(file, reader.log).getInt("Dinheiro") == frames ? 0 : 2;
}

TEST(SqlitePreferencesCommit, WritesTheLogBackAndRetriesWhenItHasFilledTheFileSizeLimit) {
    TestFolder folder;
    const int result = inChildProcess([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // 256 KiB for each file. 600 commits that each log at least one 4096-byte page need over 2
        // MiB, so the log hits the limit many times unless it is written back and reused.
        const rlimit small{256 << 10, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        return commitFrames(folder / "prefs.sqlite", 600);
    });
    EXPECT_EQ(result, 0) << "1: a commit failed, 2: the last value is missing";
}

TEST(SqlitePreferencesCommit, ALongSessionOnASmallDiskKeepsSavingEveryFrame) {
    TestFolder folder;
    // Declared after folder, so it is destroyed first, before the folder it was set up in. Where
    // mounting is not permitted the test is skipped, not failed.
    SmallDisk disk(folder / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.problem();
    EXPECT_EQ(commitFrames(folder / "disk" / "prefs.sqlite", 2000), 0)
        << "1: a commit failed, 2: the last value is missing";
}

TEST(SqlitePreferencesCommit, ReportsAFullDiskOnceAndKeepsTheLastGoodState) {
    TestFolder folder;
    SmallDisk disk(folder / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.problem();
    const fs::path file = folder / "disk" / "prefs.sqlite";
    RecordingLog recorder;
    SqlitePreferences prefs(file, recorder.log);
    prefs.setInt("Dinheiro", 100);
    prefs.commit();
    writeBytes(folder / "disk" / "filler", std::string(3 << 20, 'f'));  // as much as fits
    // The filler has taken the free room, so even the first of these commits must fail. Thirty
    // failures in a row may log one error between them, while the queue grows to 30 texts of 16
    // KiB.
    for (int frame = 1; frame <= 30; ++frame) {
        prefs.setString("big" + std::to_string(frame), std::string(16 << 10, 'b'));
        prefs.setInt("Dinheiro", 100 + frame);
        prefs.commit();
    }
    EXPECT_EQ(recorder.errors().size(), 1u);
    RecordingLog reader;
    // A second store reads what is really in the file: still 100, with no part of the failed
    // frames. The first store would answer from its queued values.
    EXPECT_EQ(SqlitePreferences(file, reader.log).getInt("Dinheiro"), 100);

    fs::remove(folder / "disk" / "filler");
    prefs.commit();
    EXPECT_EQ(recorder.errors().size(), 1u);
    // With room again, one commit without new changes writes the whole backlog, and the last
    // frame's 100 + 30 = 130 is in the file.
    EXPECT_EQ(SqlitePreferences(file, reader.log).getInt("Dinheiro"), 130);
}

}  // namespace
