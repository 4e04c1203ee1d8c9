/*
 * Leaves one reminder pending at each start: the channel is registered first because the reminder
 * is scheduled under its id, and one shared constant keeps the two ids equal.
 */
#include "rewards/MobileNotificationManager.h"

#include <string>

#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace {
constexpr const char* kChannelId = "default_channel";
}

void MobileNotificationManager::onStart() {
    defaultNotificationChannel = {kChannelId, "Default Channel", "For Generic notifications", 3};
    services().notifications.registerChannel(defaultNotificationChannel);
    SendNotification();
}

void MobileNotificationManager::SendNotification() {
    // One draw picks both keys so the title fits the text: a 2 gives titlenotification2 and
    // textnotification2.
    const std::string pair = std::to_string(random().range(0, kPairs));
    engine::LocalNotification reminder{
        engine::localize(services(), "titlenotification" + pair),
        engine::localize(services(), "textnotification" + pair),
        std::chrono::local_seconds(std::chrono::seconds(time().now().toSeconds() + kDelaySeconds))};
    // Cancelling must come first; after the scheduling it would remove the new reminder too.
    services().notifications.cancelAll();
    services().notifications.scheduleNotification(reminder, kChannelId);
}

void MobileNotificationManager::fields(engine::FieldVisitor& f) {
    engine::NotificationChannel& c = defaultNotificationChannel;
    if (!f.beginRecord("defaultNotificationChannel")) return;
    f("id", c.id);
    f("name", c.name);
    f("description", c.description);
    f("importance", c.importance);
    f.endRecord();
}
