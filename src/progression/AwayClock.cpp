/*
 * Measures time away against a stored moment, preferring the UTC key, and remembers how far the
 * clock lagged so that store can make up for it.
 */
#include "progression/AwayClock.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

bool AwayClock::stored(const engine::Preferences& prefs) const {
    return prefs.hasKey(_utcKey) || prefs.hasKey(_localKey);
}

long long AwayClock::secondsAway(const engine::Preferences& prefs, const engine::Time& time,
                                 engine::Log& log, const std::string& what) {
    _clockBehind = 0;
    const bool utc = prefs.hasKey(_utcKey);
    if (!utc && !prefs.hasKey(_localKey)) return 0;
    const std::string text = prefs.getString(utc ? _utcKey : _localKey);
    const std::optional<engine::DateTime> then = engine::DateTime::parse(text);
    if (!then) {
        log.warning(what + ": \"" + text + "\" is not a date; no time away is counted");
        return 0;
    }
    const long long away = (utc ? time.utcNow() : time.now()).toSeconds() - then->toSeconds();
    // With 1000 stored and a clock at 400, away is -600: the result is 0 and _clockBehind becomes
    // 600. A store 50 seconds later writes 450 + 600 = 1050, just past the old moment.
    _clockBehind = std::max(0LL, -away);
    return std::max(0LL, away);
}

void AwayClock::store(engine::Preferences& prefs, const engine::Time& time) const {
    prefs.setString(_localKey, time.now().plusSeconds(_clockBehind).toString());
    prefs.setString(_utcKey, time.utcNow().plusSeconds(_clockBehind).toString());
}
