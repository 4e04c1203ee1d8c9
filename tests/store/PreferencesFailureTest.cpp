// Unreadable preference files and failing commits: nothing is lost or overwritten, one error
// line says what happened, and the store keeps working.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "StoreTestSupport.h"
#include "engine/store/SqlitePreferences.h"

namespace {

using engine::SqlitePreferences;
using namespace store_test;

void makeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store written by us with bytes at offset then overwritten with garbage.
void makeDamagedStore(const fs::path& file, std::size_t offset, std::size_t length) {
    {
        engine::Log log;
        SqlitePreferences prefs(file, log);
        for (int i = 0; i < 400; ++i)
            prefs.setString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), offset + length);
    bytes.replace(offset, length, length, '\xee');
    writeBytes(file, bytes);
}

struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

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

TEST(SqlitePreferencesUnreadable, KeepsTheFileAsideLogsOneErrorAndStartsEmpty) {
    for (const auto& unreadable : kUnreadableCases) {
        SCOPED_TRACE(unreadable.name);
        TestFolder folder;
        const fs::path file = folder / "prefs.sqlite";
        unreadable.make(file);
        const bool isFolder = fs::is_directory(file);
        const std::string bytes = isFolder ? "" : readBytes(file);

        RecordingLog recorder;
        {
            SqlitePreferences prefs(file, recorder.log);
            EXPECT_TRUE(prefs.entries().empty());
            prefs.setInt("Dinheiro", 100);
        }
        // SQLite's own companion files may have moved along; the kept file sorts first.
        const std::vector<std::string> aside = folder.namesStartingWith("prefs.sqlite.corrupt-");
        ASSERT_FALSE(aside.empty());
        for (std::size_t i = 1; i < aside.size(); ++i)
            EXPECT_TRUE(aside[i] == aside[0] + "-wal" || aside[i] == aside[0] + "-shm") << aside[i];
        if (isFolder)
            EXPECT_TRUE(fs::is_directory(folder / aside[0]));
        else
            EXPECT_EQ(readBytes(folder / aside[0]), bytes);

        const std::vector<std::string> errors = recorder.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string() + " "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find((folder / aside[0]).string()), std::string::npos) << errors[0];

        SqlitePreferences reopened(file, recorder.log);
        EXPECT_EQ(reopened.getInt("Dinheiro"), 100);
        EXPECT_EQ(recorder.errors().size(), 1u);
    }
}

TEST(SqlitePreferencesUnreadable, MovesTheLogOfAnUnreadableFileAlongWithIt) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    writeBytes(file, "not a database");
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
    for (const char* bytes : {"first broken file", "second broken file"}) {
        writeBytes(file, bytes);
        SqlitePreferences prefs(file, recorder.log);
    }
    std::vector<std::string> kept;
    for (const auto& name : folder.namesStartingWith("prefs.sqlite.corrupt-"))
        kept.push_back(readBytes(folder / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken file", "second broken file"}));
    EXPECT_EQ(recorder.errors().size(), 2u);
}

TEST(SqlitePreferencesUnreadable, WorksInMemoryWhenNoFileCanBeMade) {
    TestFolder folder;
    writeBytes(folder / "data", "a file where the data folder should be");
    RecordingLog recorder;
    SqlitePreferences prefs(folder / "data" / "prefs.sqlite", recorder.log);
    ASSERT_EQ(recorder.errors().size(), 1u);
    EXPECT_NE(recorder.errors()[0].find("data/prefs.sqlite"), std::string::npos);

    for (int frame = 0; frame < 3; ++frame) {
        prefs.setInt("Dinheiro", 100 + frame);
        prefs.commit();
    }
    EXPECT_EQ(prefs.getInt("Dinheiro"), 102);
    EXPECT_EQ(recorder.errors().size(), 2u) << "a failing commit is reported once, not every frame";
    EXPECT_EQ(readBytes(folder / "data"), "a file where the data folder should be");
}

TEST(SqlitePreferencesCommit, WritesEverythingAgainWhenTheFileWasRemovedWhileOpen) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    RecordingLog recorder;
    {
        SqlitePreferences prefs(file, recorder.log);
        prefs.setInt("Dinheiro", 250);
        prefs.commit();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
        prefs.setInt("arrow0", 1);
        prefs.commit();
        EXPECT_EQ(recorder.errors().size(), 1u);
    }
    SqlitePreferences reopened(file, recorder.log);
    EXPECT_EQ(reopened.getInt("Dinheiro"), 250);
    EXPECT_EQ(reopened.getInt("arrow0"), 1);
    EXPECT_EQ(recorder.errors().size(), 1u);
}

// Runs body in a child process and gives its exit code; a full disk is simulated there with a
// file size limit, which would otherwise hit the test process too.
int inChildProcess(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(SqlitePreferencesCommit, KeepsTheChangesQueuedWhileTheDiskIsFullAndWritesThemLater) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    const std::string big(2 << 20, 'b');
    const int result = inChildProcess([&] {
        RecordingLog recorder;
        SqlitePreferences prefs(file, recorder.log);
        prefs.setInt("Dinheiro", 100);
        prefs.commit();

        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{1 << 20, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &full);
        prefs.setString("big", big);
        prefs.setInt("Dinheiro", 90);
        prefs.commit();
        prefs.commit();
        if (recorder.errors().size() != 1) return 1;
        if (prefs.getInt("Dinheiro") != 90) return 2;
        RecordingLog otherReader;
        if (SqlitePreferences(file, otherReader.log).getInt("Dinheiro") != 100)
            return 5;  // all or nothing

        const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &room);
        prefs.commit();
        if (recorder.errors().size() != 1) return 3;
        if (recorder.lines.back().level != engine::LogLevel::Info) return 4;
        return 0;
    });
    ASSERT_EQ(result, 0);
    RecordingLog recorder;
    SqlitePreferences reopened(file, recorder.log);
    EXPECT_EQ(reopened.getInt("Dinheiro"), 90);
    EXPECT_EQ(reopened.getString("big"), big);
    EXPECT_TRUE(recorder.errors().empty());
}

}  // namespace
