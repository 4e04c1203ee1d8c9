// Store files that something other than the game put in the folder: a link to a file elsewhere,
// a FIFO, a device, a file far larger than the game writes. None is written through or read
// without end; each is refused in one line or kept aside, and left as it was.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include "StoreTestSupport.h"
#include "engine/notify/FileNotifications.h"
#include "engine/store/JsonSaveFile.h"
#include "engine/store/SqlitePreferences.h"
#include "engine/store/StoreAccess.h"

namespace {

using namespace store_test;

// A file name the stores use and a way to open the store it belongs to. The function receives the
// path of that file, which need not be the path the store is opened with.
struct Store {
    const char* file;
    std::function<void(const fs::path&, engine::Log&)> open;
};

const Store kStores[] = {
    {"save.json",
     [](const fs::path& file, engine::Log& log) { engine::JsonSaveFile save(file, log); }},
    {"notifications.json",
     [](const fs::path& file, engine::Log& log) {
         engine::FileNotifications notifications(file, log);
     }},
    {"prefs.sqlite",
     [](const fs::path& file, engine::Log& log) { engine::SqlitePreferences prefs(file, log); }},
    {"prefs.sqlite-wal",
     [](const fs::path& file, engine::Log& log) {
         // The path given is the -wal file, but the store is opened by its database beside it. The
         // refusal must still name the -wal file.
         engine::SqlitePreferences prefs(file.parent_path() / "prefs.sqlite", log);
     }},
};

struct Intruder {
    const char* name;
    const char* kind;  // as the refusal names it
    // Puts the intruder at the first path. Only the link to an outside file uses the second, yet
    // the tests check that file in every case.
    std::function<void(const fs::path& at, const fs::path& outside)> make;
};

const Intruder kIntruders[] = {
    {"a link to a file outside the folder", "a symbolic link",
     [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }},
    {"a link to /dev/zero", "a symbolic link",
     [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }},
    {"a FIFO", "a FIFO", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0644); }},
};

// A preferences file as a hand edit leaves it, holding one text value.
void makeDatabaseWithRow(const fs::path& file, const std::string& text) {
    // Leftovers go first: a -wal or -shm from an earlier database must not be paired with the new
    // one.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES('note', 'string', ?1)", -1, &insert,
                                 nullptr),
              SQLITE_OK);
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so text must stay
    // alive until the statement is finalized, as it does here. The length is passed explicitly, in
    // bytes.
    sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

constexpr const char* kOutsideText = "root:x:0:0:root:/root:/bin/bash\n";

TEST(OutsideFiles, AStoreFileThatIsALinkOrAFifoStopsTheStoreInOneLineAndIsLeftAsItIs) {
    for (const Store& store : kStores) {
        for (const Intruder& intruder : kIntruders) {
            SCOPED_TRACE(std::string(store.file) + " as " + intruder.name);
            TestFolder folder, elsewhere;
            const fs::path outside = elsewhere / "passwd";
            writeBytes(outside, kOutsideText);
            const fs::path at = folder / store.file;
            intruder.make(at, outside);
            // symlink_status looks at the link itself; status would follow it and report the type
            // of its target.
            const fs::file_type type = fs::symlink_status(at).type();

            // In a child, so that a read that blocks on the FIFO ends the case instead of the run.
            const int result = inChildProcess(
                [&] {
                    RecordingLog recorder;
                    try {
                        // Opening alone must already refuse the file; no value is read or saved
                        // here.
                        store.open(at, recorder.log);
                    } catch (const engine::StoreAccessError& e) {
                        const std::string what = e.what();
                        // The message must hold both the full path and the kind, for example "a
                        // FIFO, not a regular file".
                        const bool named = what.find(at.string()) != std::string::npos &&
                                           what.find(std::string(intruder.kind) +
                                                     ", not a regular file") != std::string::npos;
                        return named && what.find('\n') == std::string::npos ? 0 : 2;
                    }
                    return 1;
                },
                10);
            EXPECT_EQ(result, 0) << "1: opened anyway, 2: another message, 114: it hung";
            EXPECT_EQ(fs::symlink_status(at).type(), type);
            EXPECT_EQ(readBytes(outside), kOutsideText);
            // A refused file keeps its place: it is not moved aside as damaged content would be.
            EXPECT_TRUE(folder.namesStartingWith(std::string(store.file) + ".corrupt-").empty());
        }
    }
}

struct Writer {
    const char* file;
    std::function<void(const fs::path&, engine::Log&)> write;  // one change that rewrites the file
};

// These stores replace their file through a temporary one with .tmp added to the name, which is
// the place the next test occupies.
const Writer kWriters[] = {
    {"save.json", [](const fs::path& file,
                     engine::Log& log) { engine::JsonSaveFile(file, log).save("DailyStreak", 3); }},
    {"notifications.json",
     [](const fs::path& file, engine::Log& log) {
         engine::FileNotifications(file, log).registerChannel(
             {"default_channel", "Default Channel", "For Generic notifications", 3});
     }},
};

// Unlike an intruder in the store file's own place, one in the temporary file's place does not
// stop the store: it is removed and the write goes through.
TEST(OutsideFiles, ATemporaryFileReplacedByALinkOrAFifoIsReplacedAndNeverWrittenThrough) {
    for (const Writer& writer : kWriters) {
        for (const Intruder& intruder : kIntruders) {
            SCOPED_TRACE(std::string(writer.file) + ".tmp as " + intruder.name);
            TestFolder folder, elsewhere;
            const fs::path outside = elsewhere / "passwd";
            writeBytes(outside, kOutsideText);
            const fs::path file = folder / writer.file;
            // Set up before the store's first write, so that write already finds the name taken.
            intruder.make(file.string() + ".tmp", outside);

            // Opening a FIFO for writing waits for a reader, and none exists here, so a write
            // through it would hang; the child's time limit of 10 seconds ends that.
            const int result = inChildProcess(
                [&] {
                    RecordingLog recorder;
                    writer.write(file, recorder.log);
                    return recorder.errors().empty() ? 0 : 1;
                },
                10);
            EXPECT_EQ(result, 0) << "1: the write failed, 114: it hung";
            EXPECT_EQ(readBytes(outside), kOutsideText);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            // Without following links this also notices a link left under the temporary name.
            EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".tmp")));
            RecordingLog reader;
            // A second write shows that the file just made is one the store accepts on its next
            // start.
            EXPECT_NO_THROW(writer.write(file, reader.log));
            EXPECT_TRUE(reader.errors().empty());
        }
    }
}

TEST(OutsideFiles, ALinkInPlaceOfThePreferencesFileIsNeverOpened) {
    TestFolder folder, elsewhere;
    const fs::path outside = elsewhere / "other.sqlite";
    RecordingLog recorder;
    { engine::SqlitePreferences(outside, recorder.log).setInt("Dinheiro", 7); }
    const std::string before = readBytes(outside);
    fs::create_symlink(outside, folder / "prefs.sqlite");
    // The target is a valid preferences database that would open without trouble, so the link
    // alone must cause the refusal.
    EXPECT_THROW(engine::SqlitePreferences(folder / "prefs.sqlite", recorder.log),
                 engine::StoreAccessError);
    EXPECT_EQ(readBytes(outside), before);
}

// Files larger than their kind holds are kept aside whole, as damage is, and the game goes on
// with a fresh store; a change that would make one that large is refused.
TEST(OutsideFiles, AFileLargerThanItsKindHoldsIsKeptAsideWholeAndNoChangeMakesOne) {
    // limit is the most bytes a file of this kind may have, taken from the store itself so that
    // the test follows a change to it.
    struct Case {
        const char* file;
        std::size_t limit;
        std::function<void(const fs::path&, engine::Log&)> open;
    };
    const Case cases[] = {
        {"save.json", engine::JsonSaveFile::kMaxFileBytes,
         [](const fs::path& file, engine::Log& log) { engine::JsonSaveFile save(file, log); }},
        {"notifications.json", engine::FileNotifications::kMaxFileBytes,
         [](const fs::path& file, engine::Log& log) {
             engine::FileNotifications notifications(file, log);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestFolder folder;
        // The padding alone is as long as the limit, so the braces and keys around it push the
        // file over. For save.json the content is otherwise valid, which leaves the size as the
        // only reason to turn it away.
        const std::string huge = "{\"DailyStreak\": {\"int\": 1}, \"pad\": {\"string\": \"" +
                                 std::string(c.limit, 'x') + "\"}}";
        writeBytes(folder / c.file, huge);
        RecordingLog recorder;
        c.open(folder / c.file, recorder.log);
        ASSERT_EQ(recorder.errors().size(), 1u);
        // The message gives the limit in words, so a change to either constant needs this text
        // changed as well.
        EXPECT_NE(recorder.errors()[0].find("larger than 1 MiB"), std::string::npos)
            << recorder.errors()[0];
        const std::vector<std::string> aside =
            folder.namesStartingWith(std::string(c.file) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // Compared in full, since keeping only the part up to the limit would lose data.
        EXPECT_EQ(readBytes(folder / aside[0]), huge);
    }

    TestFolder folder;
    RecordingLog recorder;
    engine::JsonSaveFile save(folder / "save.json", recorder.log);
    save.save("DailyStreak", 2);
    // The value fills the limit by itself, so its key and quotes make the file too large.
    save.save("pad", std::string(engine::JsonSaveFile::kMaxFileBytes, 'x'));
    EXPECT_EQ(recorder.errors().size(), 1u);
    // The refused value is not kept in memory either; otherwise every later save would be too
    // large as well.
    EXPECT_FALSE(save.keyExists("pad"));
    EXPECT_EQ(engine::JsonSaveFile(folder / "save.json", recorder.log).load("DailyStreak"),
              engine::SaveValue(2));
}

TEST(OutsideFiles, APreferenceLongerThanAValueMayBeIsRefusedAndAFileHoldingOneIsKeptAside) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    // The limit is inclusive: exactly kMaxValueBytes is stored, one byte more is refused.
    const std::string longest(engine::SqlitePreferences::kMaxValueBytes, 'x');
    RecordingLog recorder;
    {
        engine::SqlitePreferences prefs(file, recorder.log);
        prefs.setString("note", longest);
        prefs.setString("other", longest + "x");
        // A key has to respect the same limit as a value.
        prefs.setInt(longest + "x", 1);
        // One error each for the long value and the long key, and none for the value at the limit.
        EXPECT_EQ(recorder.errors().size(), 2u);
        EXPECT_FALSE(prefs.hasKey("other"));
    }
    // The first store is closed by now, so this value comes from the file.
    EXPECT_EQ(engine::SqlitePreferences(file, recorder.log).getString("note"), longest);

    // What the game never writes, a hand edit can: the file is then not the game's.
    makeDatabaseWithRow(file, longest + "x");
    // A separate log, because the first one already holds two errors.
    RecordingLog reader;
    engine::SqlitePreferences prefs(file, reader.log);
    // One value that is too long sets the whole file aside, so the new store starts with no
    // entries.
    EXPECT_TRUE(prefs.entries().empty());
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_NE(reader.errors()[0].find("longer than"), std::string::npos) << reader.errors()[0];
    EXPECT_EQ(folder.namesStartingWith("prefs.sqlite.corrupt-").size(), 1u);
}

}  // namespace
