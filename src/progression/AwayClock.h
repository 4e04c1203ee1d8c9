#pragma once
// The clock of a timer that keeps running while the game is closed (the boost's cool-down, the
// coin machines): it stores the moment the game stopped under two keys, the local date-time text
// and the same moment in UTC, and at the next start tells how long the game was away.
//
// Time away is counted in UTC, so a daylight-saving change neither adds nor removes an hour; a
// store that holds only the local text (written by an earlier version) is read as local time.
// A clock set back counts nothing, and the moment stored next is the latest ever seen (advanced
// by the time played since), so moving the clock back and forth never counts one stretch twice.

#include <string>

namespace engine {
class Log;
class Preferences;
class Time;
}  // namespace engine

class AwayClock {
  public:
    AwayClock(std::string localKey, std::string utcKey)
        : _localKey(std::move(localKey)), _utcKey(std::move(utcKey)) {}

    /// True once a moment was stored under either key.
    bool stored(const engine::Preferences& prefs) const;
    /// Seconds from the stored moment to now, at least 0; 0 (and a warning naming `what`) when the
    /// stored text is not a date. Call once, at start.
    long long secondsAway(const engine::Preferences& prefs, const engine::Time& time,
                          engine::Log& log, const std::string& what);
    /// Stores the moment now, or the latest moment seen when the clock is behind it.
    void store(engine::Preferences& prefs, const engine::Time& time) const;

  private:
    std::string _localKey, _utcKey;
    long long _clockBehind = 0;  // seconds the stored moment was ahead of the clock at start
};
