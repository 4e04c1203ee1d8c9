#pragma once
// The reminder to come back: every start of the restaurant registers the game's channel and
// replaces whatever the game had scheduled or shown with one notification 12 hours from now, its
// title and text one of four localised pairs picked at random.

#include "platform/Component.h"
#include "platform/Notifications.h"

class MobileNotificationManager : public engine::Component {
  public:
    static constexpr int kPairs = 4;  // "titlenotification0".."3" with "textnotification0".."3"
    static constexpr long long kDelaySeconds = 12 * 3600;

    engine::NotificationChannel defaultNotificationChannel;  // filled at start

    void onStart() override;
    /// Cancels every notification of the game and schedules the reminder.
    void SendNotification();
    void fields(engine::FieldVisitor& f) override;
};
