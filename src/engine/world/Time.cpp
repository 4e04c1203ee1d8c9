/*
 * Converts calendar times to and from text and seconds, and advances the game clock. DateTime
 * carries no time zone: toSeconds() and fromSeconds() count plain 86400-second days from
 * 1970-01-01, and only localNow() and setDeviceStart() consult the zone rules. Time::beginFrame()
 * moves the frame count, the real clock and the scaled game clock together, so it is to be called
 * once per frame before anything reads them.
 */
#include "platform/Time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
using namespace std::chrono;

// Digits are checked first because from_chars would accept a leading minus and would stop quietly
// at a stray character, reading "1x" as 1.
bool readNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    auto begin = text.data() + at;
    for (std::size_t i = 0; i < digits; ++i)
        if (begin[i] < '0' || begin[i] > '9') return false;
    return std::from_chars(begin, begin + digits, out).ec == std::errc();
}
}  // namespace

std::string DateTime::toString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    DateTime t;
    if (!readNumber(text, 0, 4, t.year) || !readNumber(text, 5, 2, t.month) ||
        !readNumber(text, 8, 2, t.day) || !readNumber(text, 11, 2, t.hour) ||
        !readNumber(text, 14, 2, t.minute) || !readNumber(text, 17, 2, t.second))
        return std::nullopt;
    year_month_day date{std::chrono::year(t.year),
                        std::chrono::month(static_cast<unsigned>(t.month)),
                        std::chrono::day(static_cast<unsigned>(t.day))};
    // ok() checks the day against the month and leap years, so 2023-02-29 is refused.
    if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

long long DateTime::toSeconds() const {
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    long long days = sys_days(date).time_since_epoch().count();
    // For example, 1970-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000.
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromSeconds(long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division rounds towards zero, so moments before 1970 need a borrowed day: -1 gives day 0 and
    // rest -1, which becomes day -1 and rest 86399, that is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    year_month_day date{sys_days(std::chrono::days(days))};
    DateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int>(rest / 3600);
    // A rest of 3725 gives hour 1, minute 62 % 60 = 2 and second 5.
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime DateTime::localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

DateTime DateTime::utcNow() { return fromSeconds(static_cast<long long>(std::time(nullptr))); }

void Time::setDeviceStart(DateTime start) {
    _deviceStart = start;
    // The time zone's rules say which UTC moment the local time is (tm_isdst -1: they decide
    // whether daylight saving applies); a time they cannot place keeps the local time as UTC.
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    local.tm_year = start.year - 1900;
    local.tm_mon = start.month - 1;
    local.tm_mday = start.day;
    local.tm_hour = start.hour;
    local.tm_min = start.minute;
    local.tm_sec = start.second;
    local.tm_isdst = -1;
    const std::time_t utc = std::mktime(&local);
    _deviceStartUtc = utc == static_cast<std::time_t>(-1)
                          ? start
                          : DateTime::fromSeconds(static_cast<long long>(utc));
}

void Time::beginFrame(double realSeconds) {
    ++_frameCount;
    _realDeltaTime = static_cast<float>(realSeconds);
    _realTime += realSeconds;
    // The cap comes before the time scale, so a long stall moves game time by at most
    // kMaxDeltaTime * _timeScale, while _realTime above takes the full length.
    _deltaTime = std::min(static_cast<float>(realSeconds), kMaxDeltaTime) * _timeScale;
    _time += _deltaTime;
}

}  // namespace engine
