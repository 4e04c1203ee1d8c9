#pragma once
// Fixture scenes for the skins: a small wardrobe list (entries of every kind, with their labels,
// ticks and the broker), and the game's own restaurant with the wardrobe loaded on top of it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/AudioManager.h"
#include "engine/world/SceneFile.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

namespace skins_fixture {

using nlohmann::json;

json label(const std::string& name, const std::string& text, bool shown = true);

/// An entry "List/Skin<n>": a money skin at `price`, or an advertisement skin when price < 0. Its
/// "equip" label starts hidden with the scene's text "scene", its price label shows "scene" too.
json entry(int number, int price);

/// The list over skins 0 (free), 1 (150), 2 (advertisement) and 3 (500), its catalogue and the
/// broker.
std::string wardrobe();

/// Registers the components of the skins and of the layers below them, and loads the English texts.
void prepare(testing_support::TestWorld& t);

/// A voice of the catalogue on `object` is playing the entry `name`.
bool playing(engine::World& world, std::string_view object, std::string_view name);

}  // namespace skins_fixture
