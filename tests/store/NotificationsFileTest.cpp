// The notifications file of a desktop run: what it writes it reads back, whatever the clock says,
// and a write that met a full disk is made again once there is room.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/notify/FileNotifications.h"
#include "platform/Time.h"

namespace {

using engine::FileNotifications;
using namespace store_test;

std::chrono::local_seconds at(const char* text) {
    return std::chrono::local_seconds(
        std::chrono::seconds(engine::DateTime::parse(text)->toSeconds()));
}

const engine::NotificationChannel kChannel{"default_channel", "Default Channel",
                                           "For Generic notifications", 3};

// A reminder 12 hours after a launch late on 9999-12-31 would fall in year 10000, which the
// file's dates cannot say: the file would be kept aside as damaged at every later start.
TEST(NotificationsFile, AFireTimePastTheLastReadableYearIsKeptAtItsLastSecondAndReadsBack) {
    TestFolder folder;
    const fs::path file = folder / "notifications.json";
    RecordingLog recorder;
    {
        FileNotifications notifications(file, recorder.log);
        notifications.registerChannel(kChannel);
        notifications.scheduleNotification(
            {"title", "text", at("9999-12-31 12:00:01") + std::chrono::hours(12)},
            "default_channel");
        notifications.scheduleNotification(
            {"early", "text", at("0000-01-01 00:00:00") - std::chrono::hours(1)},
            "default_channel");
    }
    FileNotifications reopened(file, recorder.log);
    EXPECT_TRUE(recorder.errors().empty()) << recorder.errors()[0];
    ASSERT_EQ(reopened.scheduled().size(), 2u);
    EXPECT_EQ(FileNotifications::timeText(reopened.scheduled()[0].notification.fireTime),
              "9999-12-31 23:59:59");
    EXPECT_EQ(FileNotifications::timeText(reopened.scheduled()[1].notification.fireTime),
              "0000-01-01 00:00:00");
    EXPECT_TRUE(folder.namesStartingWith("notifications.json.corrupt-").empty());
}

TEST(NotificationsFile, AWriteThatMetAFullDiskIsWrittenByTheRetryOnceThereIsRoom) {
    TestFolder folder;
    SmallDisk disk(folder / "disk", "1m");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.problem();
    const fs::path file = folder / "disk" / "notifications.json";
    RecordingLog recorder;
    FileNotifications notifications(file, recorder.log);
    notifications.registerChannel(kChannel);
    disk.fill();
    notifications.scheduleNotification({"title", "text", at("2026-06-01 12:00:00")},
                                       "default_channel");
    notifications.retryFailedWrite();
    EXPECT_EQ(recorder.errors().size(), 1u);
    EXPECT_TRUE(FileNotifications(file, recorder.log).scheduled().empty());

    fs::remove(folder / "disk" / "filler");
    notifications.retryFailedWrite();
    EXPECT_EQ(FileNotifications(file, recorder.log).scheduled().size(), 1u);
    EXPECT_EQ(recorder.errors().size(), 1u);
}

}  // namespace
