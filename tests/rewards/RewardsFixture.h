#pragma once
// Fixture scenes for the coin machines, the cash machine, the suitcases and the reminder: the
// progression fixture's player and broker, a sound catalogue with the rewards' sounds, and one
// launch of a scene on stores that live across launches.

#include "../progression/ProgressionFixture.h"
#include "core/DinheirosScript.h"

namespace rewards_fixture {

using nlohmann::json;
using testing_support::TestWorld;

/// The device clock of a first launch.
inline constexpr const char* kNow = "2026-06-01 12:00:00";

json audio();

/// Loads objects beside the catalogue, the player and the broker, with the device clock at now,
/// and runs one short frame so that every start step has run.
void launch(TestWorld& t, json objects, const char* now, json templates = json::array());

/// A second launch on the stores of the first: the game was closed and is started again.
void relaunch(TestWorld& next, const TestWorld& before, json objects, const char* now);

/// Moves the player into a zone at position and runs the physics step that reports it.
void walkTo(TestWorld& t, glm::vec3 position);
void walkAway(TestWorld& t);

bool playerCanMove(TestWorld& t);
AdsManager& broker(TestWorld& t);
bool shown(TestWorld& t, const char* path);
int balance(const TestWorld& t);

/// Runs frames until the broker has heard the advertisement's result (the test network takes a
/// few real seconds to load and play one).
void untilAdEnds(TestWorld& t);

}  // namespace rewards_fixture
