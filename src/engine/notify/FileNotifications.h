#pragma once
// The local notifications of a desktop run: the channels and the scheduled notifications kept in
// one JSON file of the player's folder, rewritten atomically on every change, so that
// `restaurant notifications list` shows what a phone would have pending.
//   {"channels": [{"id": "default_channel", "name": "...", "description": "...", "importance": 3}],
//    "scheduled": [{"channel": "default_channel", "title": "...", "text": "...",
//                   "fireTime": "2026-06-01 00:00:00"}]}

#include <chrono>
#include <filesystem>
#include <string>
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

    /// A channel and one reminder take a few hundred bytes; a larger file is not one we wrote.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    /// Loads the file at path when there is one. An unreadable file (or one larger than
    /// kMaxFileBytes) is kept aside under a new name, one error line is logged, and the service
    /// starts empty. Throws StoreAccessError, leaving the file as it is, for a file its
    /// permissions keep from being read, that is not a regular file, or that is unreadable and
    /// cannot be moved aside.
    FileNotifications(std::filesystem::path path, Log& log);

    void registerChannel(const NotificationChannel& channel) override;
    void cancelAll() override;
    /// A fire time beyond what the file's four-digit years can hold is kept at the nearest one.
    void scheduleNotification(const LocalNotification& notification,
                              std::string_view channelId) override;
    /// Writes the file again when the last write failed (a full disk); the game calls it every
    /// frame, as it commits the preferences.
    void retryFailedWrite();

    const std::vector<NotificationChannel>& channels() const { return _channels; }
    /// A fire time in the file's text form, "YYYY-MM-DD HH:MM:SS".
    static std::string timeText(std::chrono::local_seconds time);
    /// In the order they were scheduled.
    const std::vector<Scheduled>& scheduled() const { return _scheduled; }

  private:
    void load();
    void write();

    std::filesystem::path _path;
    Log& _log;
    std::vector<NotificationChannel> _channels;
    std::vector<Scheduled> _scheduled;
    bool _writeFailing = false;  // the last write failed and was reported
};

}  // namespace engine
