#include "engine/notify/FileNotifications.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/store/AtomicWrite.h"
#include "engine/store/KeepAside.h"
#include "engine/store/StoreAccess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string textOf(const json& record, const char* name) {
    const json& value = record.at(name);
    if (!value.is_string()) throw std::invalid_argument(std::string("\"") + name + "\" is not a text");
    return value.get<std::string>();
}

NotificationChannel channelFrom(const json& record) {
    const json& importance = record.at("importance");
    if (!importance.is_number_integer()) throw std::invalid_argument("\"importance\" is not a whole number");
    return {textOf(record, "id"), textOf(record, "name"), textOf(record, "description"), importance.get<int>()};
}

FileNotifications::Scheduled scheduledFrom(const json& record) {
    const std::string fireTime = textOf(record, "fireTime");
    std::optional<DateTime> when = DateTime::parse(fireTime);
    if (!when) throw std::invalid_argument("\"" + fireTime + "\" is not a date and time");
    return {textOf(record, "channel"), {textOf(record, "title"), textOf(record, "text"), *when}};
}

}  // namespace

FileNotifications::FileNotifications(fs::path path, Log& log) : _path(std::move(path)), _log(log) { load(); }

void FileNotifications::load() {
    std::error_code error;
    if (fs::symlink_status(_path, error).type() == fs::file_type::not_found) return;
    throwOnPermissionProblem(_path, "notifications file");

    std::string problem;
    try {
        std::ifstream file(_path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        if (!file) throw std::invalid_argument("it cannot be read");
        const json root = json::parse(bytes.str());
        std::vector<NotificationChannel> channels;
        std::vector<Scheduled> scheduled;
        for (const json& record : root.at("channels")) channels.push_back(channelFrom(record));
        for (const json& record : root.at("scheduled")) scheduled.push_back(scheduledFrom(record));
        _channels = std::move(channels);
        _scheduled = std::move(scheduled);
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }

    const std::string what = "notifications file " + _path.string();
    if (std::optional<fs::path> aside = keepAside(_path, error)) {
        _log.error("The " + what + " is unreadable (" + problem + "); kept it as " + aside->string() +
                   " and started without notifications");
        return;
    }
    _leaveFileAlone = true;
    _log.error("The " + what + " is unreadable (" + problem + ") and cannot be moved aside (" + error.message() +
               "); it is left as it is and nothing will be written");
}

void FileNotifications::registerChannel(const NotificationChannel& channel) {
    auto same = std::find_if(_channels.begin(), _channels.end(), [&](auto& c) { return c.id == channel.id; });
    if (same != _channels.end()) *same = channel;
    else _channels.push_back(channel);
    write();
}

void FileNotifications::cancelAll() {
    _scheduled.clear();
    write();
}

void FileNotifications::schedule(const LocalNotification& notification, std::string_view channelId) {
    if (std::none_of(_channels.begin(), _channels.end(), [&](auto& c) { return c.id == channelId; })) {
        _log.error("Notification \"" + notification.title + "\" not scheduled: no channel \"" + std::string(channelId) +
                   "\" is registered");
        return;
    }
    _scheduled.push_back({std::string(channelId), notification});
    write();
}

void FileNotifications::write() {
    if (_leaveFileAlone) return;
    json root = {{"channels", json::array()}, {"scheduled", json::array()}};
    for (const NotificationChannel& c : _channels)
        root["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    for (const Scheduled& s : _scheduled)
        root["scheduled"].push_back({{"channel", s.channelId}, {"title", s.notification.title},
                                     {"text", s.notification.text}, {"fireTime", s.notification.fireTime.toString()}});
    // Texts that are not UTF-8 are written with U+FFFD rather than refused: a reminder is not worth a lost save.
    const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::error_code ignored;
    if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ignored);
    if (std::optional<std::string> error = writeFileAtomically(_path, text)) {
        if (!_writeFailing) _log.error("Cannot write the notifications file: " + *error);
        _writeFailing = true;
        return;
    }
    if (_writeFailing) _log.info("Wrote the notifications file " + _path.string() + " again");
    _writeFailing = false;
}

}  // namespace engine
