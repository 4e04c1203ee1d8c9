#pragma once
// The local notifications of a desktop run: the channels and the scheduled notifications kept in
// one JSON file of the player's folder, rewritten atomically on every change, so that
// `restaurant notifications list` shows what a phone would have pending.
//   {"channels": [{"id": "default_channel", "name": "...", "description": "...", "importance": 3}],
//    "scheduled": [{"channel": "default_channel", "title": "...", "text": "...",
//                   "fireTime": "2026-06-01 00:00:00"}]}

#include <filesystem>
#include <vector>

#include "platform/Log.h"
#include "platform/Notifications.h"

namespace engine {

class FileNotifications final : public Notifications {
public:
    struct Scheduled {
        std::string channelId;
        LocalNotification notification;
        bool operator==(const Scheduled&) const = default;
    };

    /// Loads the file at path when there is one. An unreadable file is kept aside under a new
    /// name, one error line is logged, and the service starts empty. A file its permissions keep
    /// from being read throws StoreAccessError and stays where it is.
    FileNotifications(std::filesystem::path path, Log& log);

    void registerChannel(const NotificationChannel& channel) override;
    void cancelAll() override;
    void schedule(const LocalNotification& notification, std::string_view channelId) override;

    const std::vector<NotificationChannel>& channels() const { return _channels; }
    /// In the order they were scheduled.
    const std::vector<Scheduled>& scheduled() const { return _scheduled; }

private:
    void load();
    void write();

    std::filesystem::path _path;
    Log& _log;
    std::vector<NotificationChannel> _channels;
    std::vector<Scheduled> _scheduled;
    bool _leaveFileAlone = false;  // the file is unreadable and could not be moved aside
    bool _writeFailing = false;    // the last write failed and was reported
};

}  // namespace engine
