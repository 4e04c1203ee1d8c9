/*
 * Estimates income from two independent factors, cash pieces per visit and visits per minute,
 * which a caller can multiply into pieces per minute. Both pick their tables through tablesIn, so
 * the same room argument measures the same tables.
 */
#include "progression/RoomIncome.h"

#include <algorithm>
#include <map>

#include "dining/ClientGeneral.h"
#include "dining/Menu.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "staff/Rooms.h"

namespace room_income {

namespace {
constexpr float kSecondCourseShare = 0.5f;  // about half the customers order a second course

// No open kinds means 0 pieces, which also avoids dividing by zero.
float averagePieces(const engine::Preferences& prefs, const std::vector<int>& kinds) {
    if (kinds.empty()) return 0;
    float pieces = 0;
    for (int kind : kinds) pieces += static_cast<float>(menu::cashPieces(prefs, kind));
    return pieces / static_cast<float>(kinds.size());
}

// A table belongs to the room whose floor lies under its position; one standing over no floor
// counts only when room is null.
std::vector<const ClientGeneral*> tablesIn(const engine::World& world,
                                           const engine::SceneObject* room) {
    const auto all = world.findComponents<ClientGeneral>();
    if (!room) return {all.begin(), all.end()};
    std::vector<const ClientGeneral*> tables;
    const staff::Floors floors(world);
    for (const ClientGeneral* table : all)
        if (floors.under(table->sceneObject().position()) == room) tables.push_back(table);
    return tables;
}
}  // namespace

// With open main courses paying 2 and 4 pieces and second courses paying 2, a visit is worth 3 +
// 0.5 * 2 = 4.
float piecesPerVisit(const engine::Preferences& prefs, const std::vector<int>& tableMenu) {
    return averagePieces(prefs, menu::openKinds(prefs, tableMenu, false)) +
           kSecondCourseShare * averagePieces(prefs, menu::openKinds(prefs, tableMenu, true));
}

float piecesPerTableVisit(const engine::World& world, const engine::Preferences& prefs,
                          const engine::SceneObject* room) {
    // Tables share a menu by room: each menu is measured once and weighed by its tables.
    std::map<std::vector<int>, int> tablesByMenu;
    for (const ClientGeneral* table : tablesIn(world, room)) ++tablesByMenu[table->_menu];
    if (tablesByMenu.size() == 1) return piecesPerVisit(prefs, tablesByMenu.begin()->first);
    float pieces = 0;
    int tables = 0;
    // Three tables worth 4 pieces and one worth 8 average (12 + 8) / 4 = 5. Without tables the
    // default menu's bill is returned instead of dividing by zero.
    for (const auto& [tableMenu, count] : tablesByMenu) {
        pieces += static_cast<float>(count) * piecesPerVisit(prefs, tableMenu);
        tables += count;
    }
    return tables ? pieces / static_cast<float>(tables) : piecesPerVisit(prefs);
}

float tableVisitsPerMinute(const engine::World& world, float secondsPerVisit,
                           const engine::SceneObject* room) {
    const auto tables = tablesIn(world, room).size();
    // Six tables at 90 seconds a visit give 4 visits a minute; the floor of one second keeps a
    // zero or negative duration out of the division.
    return static_cast<float>(tables) * 60.0f / std::max(secondsPerVisit, 1.0f);
}

}  // namespace room_income
