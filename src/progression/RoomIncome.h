#pragma once
// What the dining rooms earn as they stand: the visits their open tables seat and the bill a visit
// pays on each table's open menu. The earnings while away measure the whole restaurant with it, a
// suitcase the room it lies in.

#include <vector>

namespace engine {
class Preferences;
class SceneObject;
class World;
}  // namespace engine

namespace room_income {

/// Cash pieces a visit to a table with this menu (food kinds; empty: the first room's) pays on
/// average: a main course of those open, and about every second customer a second course of
/// those open.
float piecesPerVisit(const engine::Preferences& prefs, const std::vector<int>& tableMenu = {});

// `room`: a room's floor (see staff/Rooms.h), whose tables alone count; null: every table.

/// Cash pieces a visit pays on average over the open tables (each on its own menu).
float piecesPerTableVisit(const engine::World& world, const engine::Preferences& prefs,
                          const engine::SceneObject* room = nullptr);

/// Visits a minute the open tables seat when each visit takes `secondsPerVisit`.
float tableVisitsPerMinute(const engine::World& world, float secondsPerVisit,
                           const engine::SceneObject* room = nullptr);

}  // namespace room_income
