#pragma once
// The menu by food kind: the place that must be bought before customers order it (none for kind 0)
// and its bill in cash pieces. Kinds 4 and 5 (dessert, coffee) are second courses.

#include <array>
#include <string_view>

#include "core/StoredKeys.h"
#include "platform/Preferences.h"

namespace menu {

struct Food {
    std::string_view placeKey;
    int cashPieces;
};
inline constexpr std::array<Food, 6> kMenu{{
    {{}, 2},
    {keys::PlaceBarbecue, 3},
    {keys::PlaceItalian, 4},
    {keys::PlaceSushi, 5},
    {keys::PlaceDessert, 3},
    {keys::PlaceCoffee, 6},
}};
inline constexpr int kFirstSecondCourse = 4;  // kinds from here on are desserts and coffee

/// True when customers can order the kind: its place is bought (its key reads 0).
inline bool isOpen(const engine::Preferences& prefs, int kind) {
    const std::string_view key = kMenu[kind].placeKey;
    return key.empty() || prefs.getInt(key) == 0;
}

}  // namespace menu
