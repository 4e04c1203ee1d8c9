#pragma once
// Every object tag the game looks for, with the exact text the scenes give it.

#include <string_view>

namespace tags {

inline constexpr std::string_view Player = "Player";        // the walking character
inline constexpr std::string_view NPCWaiter = "NPCWaiter";  // a hired waiter
inline constexpr std::string_view NPCDishes = "NPCDishes";  // a hired dishwasher
inline constexpr std::string_view MainCamera =
    "MainCamera";  // the camera the scene is seen through
inline constexpr std::string_view AudioManager = "AudioManager";  // the sound catalogue's object
inline constexpr std::string_view MonetizationManager =
    "MonetizationManager";  // the object of the suitcase panel (OpenSuitcaseScript)

}  // namespace tags
