// The reminder: every start registers the channel and replaces what the game had pending with
// one notification 12 hours later, its title and text a localised pair of the same index.

#include "RewardsFixture.h"
#include "platform/Localization.h"
#include "platform/Time.h"
#include "rewards/MobileNotificationManager.h"

using namespace rewards_fixture;

namespace {

json reminder() {
    return json::array(
        {{{"name", "Reminder"}, {"components", {{{"type", "MobileNotificationManager"}}}}}});
}

std::string fireTime(const testing_support::MemoryNotifications::Scheduled& s) {
    return engine::DateTime::fromSeconds(s.notification.fireTime.time_since_epoch().count())
        .toString();
}

// The pair index whose title and text a notification carries, or -1 when they do not match one
// pair.
int pairOf(TestWorld& t, const engine::LocalNotification& n) {
    for (int i = 0; i < MobileNotificationManager::kPairs; ++i) {
        const std::string index = std::to_string(i);
        if (n.title == engine::localize(t.services, "titlenotification" + index) &&
            n.text == engine::localize(t.services, "textnotification" + index))
            return i;
    }
    return -1;
}

TEST(Reminder, EachStartReplacesThePendingReminderWithOneTwelveHoursLater) {
    TestWorld first;
    launch(first, reminder(), "2026-12-31 18:30:00");
    ASSERT_EQ(first.notifications.channels.count("default_channel"), 1u);
    EXPECT_EQ(first.notifications.channels["default_channel"],
              (engine::NotificationChannel{"default_channel", "Default Channel",
                                           "For Generic notifications", 3}));
    ASSERT_EQ(first.notifications.scheduled.size(), 1u);
    EXPECT_EQ(first.notifications.scheduled[0].channelId, "default_channel");
    EXPECT_EQ(fireTime(first.notifications.scheduled[0]), "2027-01-01 06:30:00")
        << "over a year end";
    EXPECT_GE(pairOf(first, first.notifications.scheduled[0].notification), 0);

    // The device keeps its notifications across launches; the next launch is an hour later.
    TestWorld next;
    next.notifications = first.notifications;
    launch(next, reminder(), "2026-12-31 19:30:00");
    ASSERT_EQ(next.notifications.scheduled.size(), 1u) << "only one reminder is pending";
    EXPECT_EQ(fireTime(next.notifications.scheduled[0]), "2027-01-01 07:30:00");
    EXPECT_EQ(next.notifications.cancels, 2) << "a reminder already shown is removed too";
    EXPECT_EQ(next.notifications.channels.size(), 1u);
}

TEST(Reminder, OverManyStartsEveryPairIsUsedAboutEquallyAndTitleAndTextAlwaysMatch) {
    TestWorld t;
    launch(t, reminder(), "2026-06-01 12:00:00");
    auto& manager = *t.world().find("Reminder")->get<MobileNotificationManager>();
    int uses[MobileNotificationManager::kPairs] = {};
    constexpr int kStarts = 4000;
    for (int i = 0; i < kStarts; ++i) {
        manager.SendNotification();
        ASSERT_EQ(t.notifications.scheduled.size(), 1u);
        const int pair = pairOf(t, t.notifications.scheduled[0].notification);
        ASSERT_GE(pair, 0) << "title and text of one index";
        ++uses[pair];
    }
    for (int count : uses) EXPECT_NEAR(count, kStarts / 4, kStarts / 4 * 0.15);
}

}  // namespace
