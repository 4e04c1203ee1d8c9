#pragma once
// The device's local notifications: a channel the game posts on, and notifications scheduled for
// a local date and time. A phone's service shows them even while the game is closed.

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

/// A channel as the device's settings list it. Options not listed here (do-not-disturb bypass,
/// badge, lights, vibration, lock-screen visibility) are off.
struct NotificationChannel {
    std::string id;
    std::string name;  // shown in the device's settings
    std::string description;
    int importance = 3;  // the device's scale; 3 is its default: sound, no heads-up

    bool operator==(const NotificationChannel&) const = default;
};

/// One notification: what it says and when it fires, in the device's local time (seconds of the
/// local calendar, as DateTime::toSeconds counts them). No repeat, no group, no custom icons.
struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::local_seconds fireTime;

    bool operator==(const LocalNotification&) const = default;
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    /// Registers a channel; registering an existing id again updates it.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    /// Removes every notification of the game, scheduled or already shown.
    virtual void cancelAll() = 0;
    /// Schedules a notification on a registered channel; an unknown channel logs an error and
    /// schedules nothing.
    virtual void scheduleNotification(const LocalNotification& notification,
                                      std::string_view channelId) = 0;
};

}  // namespace engine
