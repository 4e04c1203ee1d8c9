#pragma once
// The places of the second dining room: the room itself and what it sells. Its sign shows once
// every place of the first room is bought; the bot and the mission card then rank them with the
// second seats, after the menu levels, cheapest first.

#include <array>
#include <string_view>

#include "core/StoredKeys.h"

namespace second_room {

inline constexpr std::array<std::string_view, 6> kPlaceKeys{
    keys::PlaceSecondRoom,  keys::PlaceRoom2Table1, keys::PlaceRoom2Table2,
    keys::PlaceRoom2Table3, keys::PlaceRamen,       keys::PlaceMilkshake};

inline bool isPlaceKey(std::string_view key) {
    for (std::string_view place : kPlaceKeys)
        if (key == place) return true;
    return false;
}

}  // namespace second_room
