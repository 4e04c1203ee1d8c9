/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to one JSON
 * file. The constructor loads that file; afterwards memory is the authority, and each accepted
 * change passes through write(), which rebuilds the whole document from both lists. A channel has
 * to be registered, or loaded, before anything can be scheduled on it. When saving to disk fails,
 * the change stays in memory and a flag lets retryFailedWrite() save it later.
 */
#include "engine/notify/FileNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/files/RegularFile.h"
#include "engine/store/AtomicWrite.h"
#include "engine/store/KeepAside.h"
#include "engine/store/StoreAccess.h"
#include "platform/Time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing key throws from at() and a wrong type throws here; load() catches both, so one bad
// record rejects the whole file.
std::string textOf(const json& record, const char* name) {
    const json& value = record.at(name);
    if (!value.is_string())
        throw std::invalid_argument(std::string("\"") + name + "\" is not a text");
    return value.get<std::string>();
}

NotificationChannel channelFrom(const json& record) {
    const json& importance = record.at("importance");
    // A number written as 3.0 is refused too, since the parser stores it as floating point.
    if (!importance.is_number_integer())
        throw std::invalid_argument("\"importance\" is not a whole number");
    return {textOf(record, "id"), textOf(record, "name"), textOf(record, "description"),
            importance.get<int>()};
}

FileNotifications::Scheduled scheduledFrom(const json& record) {
    const std::string fireTime = textOf(record, "fireTime");
    std::optional<DateTime> when = DateTime::parse(fireTime);
    if (!when) throw std::invalid_argument("\"" + fireTime + "\" is not a date and time");
    return {textOf(record, "channel"),
            {textOf(record, "title"), textOf(record, "text"),
             std::chrono::local_seconds(std::chrono::seconds(when->toSeconds()))}};
}

// The file's dates are read back as four-digit years: a fire time past them (a clock near the
// end of year 9999) is kept at the last second they can say, and likewise at the first.
std::chrono::local_seconds readableTime(std::chrono::local_seconds time) {
    // Both limits go through the same conversion as the times they bound. The first second of year
    // 10000, for example, becomes 9999-12-31 23:59:59.
    static const long long earliest = DateTime{0, 1, 1, 0, 0, 0}.toSeconds();
    static const long long latest = DateTime{9999, 12, 31, 23, 59, 59}.toSeconds();
    return std::chrono::local_seconds(std::chrono::seconds(
        std::clamp<long long>(time.time_since_epoch().count(), earliest, latest)));
}

}  // namespace

// Does not clamp: a time has to pass through readableTime() first if load() is to read the text
// back.
std::string FileNotifications::timeText(std::chrono::local_seconds time) {
    return DateTime::fromSeconds(time.time_since_epoch().count()).toString();
}

FileNotifications::FileNotifications(fs::path path, Log& log) : _path(std::move(path)), _log(log) {
    load();
}

void FileNotifications::load() {
    // These checks come before the read and outside the try block, so what they throw leaves the
    // constructor instead of ending in an empty start.
    throwUnlessRegularFile(_path, "notifications file");
    throwOnPermissionProblem(_path, "notifications file");

    FileRead file = readRegularFile(_path, kMaxFileBytes, Links::Refuse);
    // A first run is no error: both lists stay empty and no file is created until the first
    // change.
    if (file.outcome == FileRead::Outcome::Missing) return;
    std::string problem = file.problem;
    if (file.read()) {
        try {
            const json root = json::parse(file.bytes);
            // Filled locally and moved into the members only once every record has parsed, so a
            // bad last record cannot leave half a file loaded.
            std::vector<NotificationChannel> channels;
            std::vector<Scheduled> scheduled;
            for (const json& record : root.at("channels")) channels.push_back(channelFrom(record));
            for (const json& record : root.at("scheduled"))
                scheduled.push_back(scheduledFrom(record));
            _channels = std::move(channels);
            _scheduled = std::move(scheduled);
            return;
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }

    _log.error(keepUnreadableAside(_path, "notifications file " + _path.string(), problem) +
               " and started without notifications");
}

void FileNotifications::registerChannel(const NotificationChannel& channel) {
    // Registering a known id again replaces that channel in its place, so repeated registration at
    // each start adds no duplicates.
    auto same = std::find_if(_channels.begin(), _channels.end(),
                             [&](auto& c) { return c.id == channel.id; });
    if (same != _channels.end())
        *same = channel;
    else
        _channels.push_back(channel);
    write();
}

void FileNotifications::cancelAll() {
    // Channels stay registered, so scheduling can go on without registering them again.
    _scheduled.clear();
    write();
}

void FileNotifications::scheduleNotification(const LocalNotification& notification,
                                             std::string_view channelId) {
    if (std::none_of(_channels.begin(), _channels.end(),
                     [&](auto& c) { return c.id == channelId; })) {
        _log.error("Notification \"" + notification.title + "\" not scheduled: no channel \"" +
                   std::string(channelId) + "\" is registered");
        return;
    }
    _scheduled.push_back({std::string(channelId), notification});
    // Clamped in memory, not just in the file, so scheduled() gives the same time before and after
    // a restart.
    _scheduled.back().notification.fireTime = readableTime(notification.fireTime);
    write();
}

void FileNotifications::retryFailedWrite() {
    if (_writeFailing) write();
}

void FileNotifications::write() {
    // Both arrays are created even when empty, because load() treats a missing key as an
    // unreadable file.
    json root = {{"channels", json::array()}, {"scheduled", json::array()}};
    for (const NotificationChannel& c : _channels)
        root["channels"].push_back({{"id", c.id},
                                    {"name", c.name},
                                    {"description", c.description},
                                    {"importance", c.importance}});
    for (const Scheduled& s : _scheduled)
        root["scheduled"].push_back({{"channel", s.channelId},
                                     {"title", s.notification.title},
                                     {"text", s.notification.text},
                                     {"fireTime", timeText(s.notification.fireTime)}});
    // Texts that are not UTF-8 are written with U+FFFD rather than refused: a reminder is not worth
    // a lost save.
    const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // load() refuses files over this limit, so the previous file is left in place. The failure
    // flag is not set here: retrying the same lists would give the same size.
    if (text.size() > kMaxFileBytes) {
        _log.error("Cannot write the notifications file " + _path.string() +
                   ": it would be larger than " + sizeText(kMaxFileBytes));
        return;
    }
    std::error_code ignored;
    if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ignored);
    if (std::optional<std::string> error = writeFileAtomically(_path, text)) {
        // Logged only when writing starts to fail; with a retry every frame, the same error would
        // otherwise fill the log.
        if (!_writeFailing) _log.error("Cannot write the notifications file: " + *error);
        _writeFailing = true;
        return;
    }
    if (_writeFailing) _log.info("Wrote the notifications file " + _path.string() + " again");
    _writeFailing = false;
}

}  // namespace engine
