// A store file the player's account may not read is a permission problem, not damage: the store
// stops with the reason and leaves the file where it is, untouched.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/store/JsonSaveFile.h"
#include "engine/store/SqlitePreferences.h"
#include "engine/store/StoreAccess.h"

namespace {

using namespace store_test;

enum class Locked { File, Folder };

struct PermissionCase {
    const char* name;
    const char* file;
    Locked locked;
};

const PermissionCase kCases[] = {
    {"an unreadable save file", "save.json", Locked::File},
    {"an unreadable preferences file", "prefs.sqlite", Locked::File},
    {"a save file in a folder that cannot be searched", "save.json", Locked::Folder},
    {"a preferences file in a folder that cannot be searched", "prefs.sqlite", Locked::Folder},
};

// Opens the store kind that file names; 0 when it stopped with a permission error naming the
// file and left the folder as it was.
int openLockedStore(const fs::path& data, const PermissionCase& c) {
    const fs::path file = data / c.file;
    {
        engine::Log log;
        log.setEchoToStderr(false);
        if (c.file == std::string("save.json"))
            engine::JsonSaveFile(file, log).save("Dinheiro", 250);
        else
            engine::SqlitePreferences(file, log).setInt("Dinheiro", 250);
    }
    const std::string bytes = readBytes(file);
    const fs::path locked = c.locked == Locked::File ? file : data;
    fs::permissions(locked, fs::perms::none);

    int result = 1;
    RecordingLog recorder;
    try {
        if (c.file == std::string("save.json"))
            engine::JsonSaveFile(file, recorder.log);
        else
            engine::SqlitePreferences(file, recorder.log);
    } catch (const engine::StoreAccessError& e) {
        const std::string what = e.what();
        result = what.find(file.string()) != std::string::npos &&
                         what.find("Permission denied") != std::string::npos
                     ? 0
                     : 2;
    }
    fs::permissions(locked, fs::perms::owner_all);
    if (result != 0) return result;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return 3;
    return readBytes(file) == bytes ? 0 : 4;
}

TEST(StorePermissions, AFileThatMayNotBeReadStopsTheStoreAndStaysWhereItIs) {
    for (const PermissionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const int result = asOrdinaryUser(folder.path(), [&] {
            fs::create_directory(folder / "data");
            return openLockedStore(folder / "data", c);
        });
        if (result == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an ordinary user";
        EXPECT_EQ(result, 0) << "1: opened anyway, 2: another error, 3: kept aside, 4: changed";
    }
}

}  // namespace
