// The notifications file: what is registered and scheduled survives a restart, every change
// rewrites the file whole, and a damaged file is kept aside rather than overwritten.

#include <gtest/gtest.h>

#include "../store/StoreTestSupport.h"
#include "engine/notify/FileNotifications.h"
#include "engine/store/StoreAccess.h"
#include "platform/Time.h"

namespace {

using namespace store_test;
using engine::FileNotifications;

// The restart test later registers the same id with another name, text and importance, so the id
// alone tells channels apart.
const engine::NotificationChannel kChannel{"default_channel", "Default Channel",
                                           "For Generic notifications", 3};

// The text is built from the title, so "Come back" carries "text of Come back", and two calls with
// the same arguments give equal notifications, which the restart test uses to compare. The parsed
// date is dereferenced unchecked, so when must be a real date in this format.
engine::LocalNotification reminder(const char* title, const char* when) {
    return {title, std::string("text of ") + title,
            std::chrono::local_seconds(
                std::chrono::seconds(engine::DateTime::parse(when)->toSeconds()))};
}

TEST(NotificationStore, ChannelsAndScheduledNotificationsSurviveARestart) {
    TestFolder folder;
    RecordingLog recorder;
    {
        // The first store lives only in this block. By the time next opens the same path it is
        // destroyed, so what next knows can have come only from the file.
        FileNotifications first(folder / "notifications.json", recorder.log);
        first.registerChannel(kChannel);
        first.scheduleNotification(reminder("Come back", "2026-06-02 00:00:00"), "default_channel");
        // The id is registered again while a notification is already scheduled on it. The update
        // must replace the channel in place without dropping that notification, which is looked
        // for below at index 0.
        first.registerChannel({"default_channel", "Renamed", "Updated", 4});
        first.scheduleNotification(reminder("Second", "2026-06-02 01:00:00"), "default_channel");
    }
    FileNotifications next(folder / "notifications.json", recorder.log);
    ASSERT_EQ(next.channels().size(), 1u) << "registering an id again updates it";
    EXPECT_EQ(next.channels()[0],
              (engine::NotificationChannel{"default_channel", "Renamed", "Updated", 4}));
    // Notifications come back in the order they were scheduled: "Come back" at 0, "Second" at 1.
    ASSERT_EQ(next.scheduled().size(), 2u);
    EXPECT_EQ(next.scheduled()[0],
              (FileNotifications::Scheduled{"default_channel",
                                            reminder("Come back", "2026-06-02 00:00:00")}));
    EXPECT_EQ(next.scheduled()[1].notification.title, "Second");
    next.cancelAll();
    // A third store reads the file while next is still alive, so the cancellation has to be on
    // disk as soon as cancelAll returns, not when next is destroyed.
    EXPECT_TRUE(FileNotifications(folder / "notifications.json", recorder.log).scheduled().empty());
    EXPECT_TRUE(recorder.errors().empty());
    // The prefix also matches a leftover or a file set aside whose name begins the same way, so a
    // list of exactly one name rules those out too.
    EXPECT_EQ(folder.namesStartingWith("notifications"),
              std::vector<std::string>{"notifications.json"})
        << "no temporary file is left behind";
}

TEST(NotificationStore, ANotificationOnAnUnknownChannelIsRefusedWithAnError) {
    TestFolder folder;
    RecordingLog recorder;
    FileNotifications notifications(folder / "notifications.json", recorder.log);
    // No channel has been registered in this store, so "nowhere" cannot be found. The refusal is
    // reported through the log, not by an exception.
    notifications.scheduleNotification(reminder("Lost", "2026-06-02 00:00:00"), "nowhere");
    EXPECT_TRUE(notifications.scheduled().empty());
    ASSERT_EQ(recorder.errors().size(), 1u);
    EXPECT_NE(recorder.errors()[0].find("\"nowhere\""), std::string::npos);
}

TEST(NotificationStore, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    // The last two texts are well-formed JSON with both lists present and only one bad entry. That
    // single entry condemns the whole file: nothing of it is loaded.
    const char* damaged[] = {
        R"({"channels": [)",    // cut short
        "[]",                   // not an object
        R"({"channels": []})",  // a list missing
        R"({"channels": [{"id": 1, "name": "", "description": "", "importance": 3}], "scheduled": []})",  // a number for a text
        R"({"channels": [], "scheduled": [{"channel": "c", "title": "t", "text": "x", "fireTime": "2026-02-30 00:00:00"}]})",  // no such day
    };
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        // A new folder and log for each text keep the counts below at exactly one file set aside
        // and one error.
        TestFolder folder;
        writeBytes(folder / "notifications.json", bytes);
        RecordingLog recorder;
        FileNotifications notifications(folder / "notifications.json", recorder.log);
        EXPECT_TRUE(notifications.channels().empty());
        EXPECT_TRUE(notifications.scheduled().empty());
        ASSERT_EQ(recorder.errors().size(), 1u);
        // The test fixes only the beginning of the name, so the file is found by its prefix and
        // its full name taken from the result.
        const std::vector<std::string> aside =
            folder.namesStartingWith("notifications.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(folder / aside[0]), bytes) << "kept as it was";
        // The damaged bytes have left the original name, so this write creates a valid file there,
        // and a second store reads the one channel back.
        notifications.registerChannel(kChannel);
        EXPECT_EQ(FileNotifications(folder / "notifications.json", recorder.log).channels().size(),
                  1u)
            << "the next write starts a fresh file";
    }
}

TEST(NotificationStore, AFileThatMayNotBeReadStopsTheServiceAndStaysWhereItIs) {
    TestFolder folder;
    // Permission bits do not hold back root, so the body runs as an ordinary user. It reports its
    // outcome as a number, and the expectations are made on that number afterwards.
    const int result = asOrdinaryUser(folder.path(), [&] {
        const fs::path file = folder / "notifications.json";
        engine::Log quiet;
        quiet.setEchoToStderr(false);
        // The temporary store leaves a valid file behind and is gone at the end of the statement.
        // The failure further down can then be due only to the permissions, not to the contents.
        FileNotifications(file, quiet).registerChannel(kChannel);
        const std::string bytes = readBytes(file);
        fs::permissions(file, fs::perms::none);
        // Starting at 1 makes a constructor that returns normally count as a failure; only
        // StoreAccessError turns it into 0.
        int code = 1;
        try {
            FileNotifications again(file, quiet);
        } catch (const engine::StoreAccessError&) {
            code = 0;
        }
        // Access is given back before the bytes are compared, because readBytes needs it.
        fs::permissions(file, fs::perms::owner_all);
        if (code != 0) return code;
        return readBytes(file) == bytes &&
                       folder.namesStartingWith("notifications.json.corrupt-").empty()
                   ? 0
                   : 2;
    });
    // This result has to be looked at first, or the expectation below would report a missing
    // privilege as a failure of the store.
    if (result == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(result, 0) << "1: opened anyway, 2: moved or changed";
}

}  // namespace
