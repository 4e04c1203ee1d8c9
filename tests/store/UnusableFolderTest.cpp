// A folder where the preferences cannot be written (read-only, or a full disk at start) would
// start a brand-new game that saves nothing: the store stops with the reason instead, and the
// player's files stay as they are.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/store/SqlitePreferences.h"
#include "engine/store/StoreAccess.h"

namespace {

using namespace store_test;

// 0 when opening the preferences in folder stopped with a reason naming the file and the folder
// kept the store as it was.
int openStopsWithTheReason(const fs::path& folder, const std::string& storedBytes) {
    const fs::path file = folder / "prefs.sqlite";
    RecordingLog recorder;
    try {
        engine::SqlitePreferences prefs(file, recorder.log);
        return 1;
    } catch (const engine::StoreAccessError& e) {
        if (std::string(e.what()).find(file.string()) == std::string::npos) return 2;
    }
    if (readBytes(file) != storedBytes) return 3;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return 4;
    return 0;
}

std::string storeWithMoney(const fs::path& folder) {
    RecordingLog recorder;
    { engine::SqlitePreferences(folder / "prefs.sqlite", recorder.log).setInt("Dinheiro", 4321); }
    return readBytes(folder / "prefs.sqlite");
}

constexpr const char* kCodes =
    "1: opened anyway, 2: another message, 3: the file changed, 4: kept aside";

TEST(UnusableFolder, AReadOnlyFolderStopsTheStore) {
    TestFolder folder;
    const int result = asOrdinaryUser(folder.path(), [&] {
        fs::create_directory(folder / "data");
        const std::string stored = storeWithMoney(folder / "data");
        fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec);
        const int code = openStopsWithTheReason(folder / "data", stored);
        fs::permissions(folder / "data", fs::perms::owner_all);
        return code;
    });
    if (result == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(result, 0) << kCodes;
}

TEST(UnusableFolder, AReadOnlyDiskStopsTheStore) {
    TestFolder folder;
    SmallDisk disk(folder / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.problem();
    const std::string stored = storeWithMoney(folder / "disk");
    ASSERT_TRUE(disk.makeReadOnly());
    EXPECT_EQ(openStopsWithTheReason(folder / "disk", stored), 0) << kCodes;
}

TEST(UnusableFolder, AFullDiskAtTheFirstStartStopsTheStore) {
    TestFolder folder;
    SmallDisk disk(folder / "disk", "1m");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.problem();
    disk.fill();
    RecordingLog recorder;
    EXPECT_THROW(engine::SqlitePreferences(folder / "disk" / "prefs.sqlite", recorder.log),
                 engine::StoreAccessError);
}

}  // namespace
