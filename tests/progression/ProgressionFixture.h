#pragma once
// Fixture scenes for the places to buy, the advertisement broker and the tutorial: a player that
// can stand still, a sound catalogue, places with their signs, the broker and the panel objects.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdsManager.h"
#include "core/AudioManager.h"
#include "engine/world/SceneFile.h"
#include "platform/UI.h"
#include "player/UpDownMovement.h"
#include "progression/DesbloquearLugares.h"
#include "support/TestWorld.h"

namespace progression_fixture {

using nlohmann::json;

/// The player far from everything: a moving capsule, a character mover and the walking flags.
json player();

json audio();

/// A place at x along the +x axis: a 2 x 2 zone, its sign with text and bar, its set-down point 3
/// to its +z side, and the object "<key>Opens" it opens. Extra fields go into the component.
json place(const std::string& key, int price, float x, json extra = json::object());

json opens(const std::string& key);

/// The broker with its "no advertisement" panel.
json broker(float interval = 600);

std::string scene(json objects);

/// The component types of the progression and of the layers its scenes use (the tutorial's shell
/// among them), and the localised texts.
void registerProgression(engine::ComponentRegistry& registry);

/// Loads the scene into the world with the progression's components and the English texts.
void load(testing_support::TestWorld& t, json objects);

bool soundPlaying(const engine::World& world, std::string_view name);

}  // namespace progression_fixture
