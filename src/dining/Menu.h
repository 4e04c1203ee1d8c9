#pragma once
// The menu by food kind: the place that must be bought before customers order it (none for kind 0),
// its bill in cash pieces and the menu levels that raise it. Kinds 4 and 5 (dessert, coffee) are
// second courses.

#include <array>
#include <string_view>

#include "core/StoredKeys.h"
#include "platform/Preferences.h"

namespace menu {

struct Food {
    std::string_view placeKey;
    int cashPieces;
    std::array<std::string_view, 2> levelKeys;  // menu levels 2 and 3, each one piece more
};
inline constexpr std::array<Food, 6> kMenu{{
    {{}, 2, {keys::MenuBurger2, keys::MenuBurger3}},
    {keys::PlaceBarbecue, 3, {keys::MenuBarbecue2, keys::MenuBarbecue3}},
    {keys::PlaceItalian, 4, {keys::MenuItalian2, keys::MenuItalian3}},
    {keys::PlaceSushi, 5, {keys::MenuSushi2, keys::MenuSushi3}},
    {keys::PlaceDessert, 3, {keys::MenuDessert2, keys::MenuDessert3}},
    {keys::PlaceCoffee, 6, {keys::MenuCoffee2, keys::MenuCoffee3}},
}};
inline constexpr int kFirstSecondCourse = 4;  // kinds from here on are desserts and coffee

/// True when customers can order the kind: its place is bought (its key reads 0).
inline bool isOpen(const engine::Preferences& prefs, int kind) {
    const std::string_view key = kMenu[kind].placeKey;
    return key.empty() || prefs.getInt(key) == 0;
}

/// True for the key of a menu level (an upgrade sign) rather than a place of the room.
inline bool isLevelKey(std::string_view key) {
    for (const Food& food : kMenu)
        for (std::string_view level : food.levelKeys)
            if (key == level) return true;
    return false;
}

/// The bill of one course of the kind in cash pieces: its own and one per menu level bought. A
/// level's key is missing until its sign first shows, so only a stored 0 counts as bought.
inline int cashPieces(const engine::Preferences& prefs, int kind) {
    int pieces = kMenu[kind].cashPieces;
    for (std::string_view key : kMenu[kind].levelKeys)
        if (prefs.hasKey(key) && prefs.getInt(key) == 0) ++pieces;
    return pieces;
}

}  // namespace menu
