#pragma once
// What the dining room earns as it stands: the visits its open tables seat and the bill a visit
// pays on the open menu. The earnings while away and the suitcases measure their amounts with it.

namespace engine {
class Preferences;
class World;
}  // namespace engine

namespace room_income {

/// Cash pieces a visit pays on average: a main course of those open, and about every second
/// customer a second course of those open.
float piecesPerVisit(const engine::Preferences& prefs);

/// Visits a minute the open tables seat when each visit takes `secondsPerVisit`.
float tableVisitsPerMinute(const engine::World& world, float secondsPerVisit);

}  // namespace room_income
