#pragma once
// The menu by food kind: the place that must be bought before customers order it (none for kind 0),
// its bill in cash pieces, whether it is a second course (dessert, coffee, milkshake) and the menu
// levels that raise it. Kinds 0 to 5 are the first room's, 6 and 7 the second room's, whose bills
// and levels are about three times as high.

#include <array>
#include <string_view>
#include <vector>

#include "core/StoredKeys.h"
#include "platform/Preferences.h"

namespace menu {

struct Food {
    std::string_view placeKey;
    int cashPieces;
    bool secondCourse;
    std::array<std::string_view, 2> levelKeys;  // menu levels 2 and 3 ...
    int piecesPerLevel;                         // ... each this many pieces more
};
inline constexpr std::array<Food, 8> kMenu{{
    {{}, 2, false, {keys::MenuBurger2, keys::MenuBurger3}, 1},
    {keys::PlaceBarbecue, 3, false, {keys::MenuBarbecue2, keys::MenuBarbecue3}, 1},
    {keys::PlaceItalian, 4, false, {keys::MenuItalian2, keys::MenuItalian3}, 1},
    {keys::PlaceSushi, 5, false, {keys::MenuSushi2, keys::MenuSushi3}, 1},
    {keys::PlaceDessert, 3, true, {keys::MenuDessert2, keys::MenuDessert3}, 1},
    {keys::PlaceCoffee, 6, true, {keys::MenuCoffee2, keys::MenuCoffee3}, 1},
    {keys::PlaceRamen, 14, false, {keys::MenuRamen2, keys::MenuRamen3}, 3},
    {keys::PlaceMilkshake, 12, true, {keys::MenuMilkshake2, keys::MenuMilkshake3}, 3},
}};
inline constexpr int kKinds = static_cast<int>(kMenu.size());
inline constexpr int kFirstRoomKinds = 6;  // what a table without a menu of its own serves

/// True when customers can order the kind: its place is bought (its key reads 0). A second-room
/// food's key is only written once its sign first shows, so there a missing key is not bought.
inline bool isOpen(const engine::Preferences& prefs, int kind) {
    const std::string_view key = kMenu[kind].placeKey;
    return key.empty() || (prefs.getInt(key) == 0 && (kind < kFirstRoomKinds || prefs.hasKey(key)));
}

/// True when a table with this menu (food kinds; empty: the first room's) serves the kind.
inline bool serves(const std::vector<int>& tableMenu, int kind) {
    if (tableMenu.empty()) return kind < kFirstRoomKinds;
    for (int served : tableMenu)
        if (served == kind) return true;
    return false;
}

/// The kinds of the table's menu that customers can order now, mains or second courses, in kind
/// order.
inline std::vector<int> openKinds(const engine::Preferences& prefs,
                                  const std::vector<int>& tableMenu, bool secondCourses) {
    std::vector<int> kinds;
    for (int kind = 0; kind < kKinds; ++kind)
        if (kMenu[kind].secondCourse == secondCourses && serves(tableMenu, kind) &&
            isOpen(prefs, kind))
            kinds.push_back(kind);
    return kinds;
}

/// The highest kind the table's menu serves, plus one: how many entries its lists need.
inline int kindsNeeded(const std::vector<int>& tableMenu) {
    int needed = tableMenu.empty() ? kFirstRoomKinds : 0;
    for (int kind : tableMenu) needed = kind >= needed ? kind + 1 : needed;
    return needed;
}

/// True for the key of a menu level (an upgrade sign) rather than a place of the room.
inline bool isLevelKey(std::string_view key) {
    for (const Food& food : kMenu)
        for (std::string_view level : food.levelKeys)
            if (!level.empty() && key == level) return true;
    return false;
}

/// The bill of one course of the kind in cash pieces: its own and those of each menu level bought.
/// A level's key is missing until its sign first shows, so only a stored 0 counts as bought.
inline int cashPieces(const engine::Preferences& prefs, int kind) {
    int pieces = kMenu[kind].cashPieces;
    for (std::string_view key : kMenu[kind].levelKeys)
        if (!key.empty() && prefs.hasKey(key) && prefs.getInt(key) == 0)
            pieces += kMenu[kind].piecesPerLevel;
    return pieces;
}

}  // namespace menu
