#pragma once
// A table's second seat, an upgrade bought on its own sign `Upgrades/<key>`: the key is the place
// key of the table ("mesa" for the first table, open from the start) followed by "_seat2". Once
// it is bought every visit to that table is a party of two: the guest on the second chair orders
// one more course and pays its bill. Like the menu levels, the key is written when the sign first
// shows, so only a stored 0 counts as bought.

#include <string_view>

#include "dining/Menu.h"
#include "platform/Preferences.h"

namespace seats {

inline constexpr std::string_view kSuffix = "_seat2";

/// True for the key of a second seat.
inline bool isSeatKey(std::string_view key) { return key.ends_with(kSuffix); }

/// True when the seat's place is bought; an empty key is a table without a second seat.
inline bool isBought(const engine::Preferences& prefs, std::string_view key) {
    return !key.empty() && prefs.hasKey(key) && prefs.getInt(key) == 0;
}

/// True for what the upgrade signs sell: menu levels and second seats.
inline bool isUpgradeKey(std::string_view key) { return menu::isLevelKey(key) || isSeatKey(key); }

}  // namespace seats
