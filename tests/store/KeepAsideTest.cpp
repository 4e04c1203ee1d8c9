/*
 * Checks that a damaged file is renamed to a free name made of its own name, ".corrupt-" and the
 * local time, with a counter when that name is taken. Companion files move along under the same
 * new name, and a name counts as free only if no companion would overwrite anything either. Where
 * the file cannot be moved or a name cannot be looked up, the call must return nothing and set the
 * error code, instead of trying names for ever.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/store/KeepAside.h"

namespace {

using namespace store_test;

// Builds the moment from local time because the expected names show local time; the same numbers
// then hold in any time zone.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

TEST(KeepAside, NamesTheFileAfterTheTimeAndCountsUpWhenTheNameIsTaken) {
    TestFolder folder;
    const fs::path file = folder / "save.json";
    const std::time_t when = localTime(2024, 3, 9, 7, 5, 4);
    // With the plain name and -2 both taken, the next free one is -3.
    writeBytes(folder / "save.json.corrupt-20240309-070504", "older");
    writeBytes(folder / "save.json.corrupt-20240309-070504-2", "old");
    writeBytes(file, "new");

    std::error_code error;
    const std::optional<fs::path> aside = engine::keepAside(file, error, {}, when);
    ASSERT_TRUE(aside) << error.message();
    EXPECT_EQ(*aside, folder / "save.json.corrupt-20240309-070504-3");
    EXPECT_EQ(readBytes(*aside), "new");
    EXPECT_EQ(readBytes(folder / "save.json.corrupt-20240309-070504"), "older");
    EXPECT_EQ(readBytes(folder / "save.json.corrupt-20240309-070504-2"), "old");
    EXPECT_FALSE(fs::exists(file));
}

TEST(KeepAside, MovesCompanionsAlongAndAvoidsNamesTheyWouldOverwrite) {
    TestFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    const std::time_t when = localTime(2024, 12, 31, 23, 59, 59);
    writeBytes(folder / "prefs.sqlite.corrupt-20241231-235959-wal", "someone else's log");
    writeBytes(file, "database");
    writeBytes(folder / "prefs.sqlite-wal", "its log");

    std::error_code error;
    const std::optional<fs::path> aside = engine::keepAside(file, error, {"-wal", "-shm"}, when);
    ASSERT_TRUE(aside) << error.message();
    // The plain name itself is free, but its -wal is taken by another file, so the whole set moves
    // on to -2.
    EXPECT_EQ(*aside, folder / "prefs.sqlite.corrupt-20241231-235959-2");
    EXPECT_EQ(readBytes(*aside), "database");
    EXPECT_EQ(readBytes(aside->string() + "-wal"), "its log");
    EXPECT_EQ(readBytes(folder / "prefs.sqlite.corrupt-20241231-235959-wal"), "someone else's log");
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite-wal"));
    // There was no -shm to move, and a missing companion is neither an error nor created.
    EXPECT_FALSE(fs::exists(aside->string() + "-shm"));
}

TEST(KeepAside, GivesUpWhenItCannotTellWhetherANameIsFree) {
    // A name at the length limit: every name with the suffix is too long to look up.
    TestFolder folder;
    // The suffix ".corrupt-" with date and time adds 24 characters: 250 + 24 = 274, above the
    // usual limit of 255 for a file name.
    const fs::path file = folder / std::string(250, 'n');
    writeBytes(file, "kept");
    const int result = inChildProcess(
        [&] {
            std::error_code error;
            if (engine::keepAside(file, error)) return 1;
            return error == std::errc::filename_too_long ? 0 : 2;
        },
        5);
    EXPECT_EQ(result, 0) << "100 + 14 is a hang stopped by the alarm";
    EXPECT_EQ(readBytes(file), "kept");
}

TEST(KeepAside, GivesUpInAFolderItMayNotSearch) {
    TestFolder folder;
    // Root may search a folder whatever its permissions, so the check has to run as an ordinary
    // user.
    const int result = asOrdinaryUser(folder.path(), [&] {
        const fs::path data = folder / "data";
        fs::create_directory(data);
        writeBytes(data / "save.json", "{");
        fs::permissions(data, fs::perms::none);
        std::error_code error;
        const bool moved = engine::keepAside(data / "save.json", error).has_value();
        // Restored before any return, so that the folder can be searched and removed again.
        fs::permissions(data, fs::perms::owner_all);
        if (moved) return 1;
        return error == std::errc::permission_denied ? 0 : 2;
    });
    if (result == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(result, 0) << "100 + 14 is a hang stopped by the alarm";
}

TEST(KeepAside, ReportsAFileThatCannotBeMoved) {
    TestFolder folder;
    std::error_code error;
    EXPECT_FALSE(engine::keepAside(folder / "missing.json", error));
    EXPECT_TRUE(error);
}

}  // namespace
