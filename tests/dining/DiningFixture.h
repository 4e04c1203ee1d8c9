#pragma once
// Fixture scenes for the service loop: a player carrying plates, a table with its customer slot,
// cash templates and a sound catalogue, built as JSON in the tests.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/AudioManager.h"
#include "core/TutorialRequest.h"
#include "dining/AmountAppearScript.h"
#include "dining/ClientGeneral.h"
#include "dining/ClientScript.h"
#include "dining/GetCloseTableClient.h"
#include "dining/GrabMoneyScript.h"
#include "dining/OpenDoorScript.h"
#include "dining/WashDishesScript.h"
#include "engine/world/SceneFile.h"
#include "player/GrabFoodItem.h"
#include "player/SurgirPratosScript.h"
#include "player/TrashScript.h"
#include "support/TestWorld.h"

namespace dining_fixture {

using nlohmann::json;

/// The component types of the dining room and of the layers below it.
void registerDining(engine::ComponentRegistry& registry);

/// The player, far from everything, with food models 0..6, `capacity` dirty plates and the
/// indicator.
json player(int capacity = 3);

/// The camera, looking down at the room from the -z side.
json camera();

/// A sound catalogue with the service loop's sounds.
json audio();

/// Cash piece templates "Cash" (value 5) and "CashDouble" (value 10), both lasting `seconds` to
/// `seconds` + 1, with their labels; and the suitcase "Suitcase".
json cashTemplates(float seconds = 8);

/// A customer figure: agent, walk animation, arrival check.
json customerTemplate(float speed = 3);

/// Table "Table" at the origin: a zone of 3 x 3 with its service point, the seat to its -x side,
/// the seated figure, the guest of its second seat "table_seat2" (a place key the tests set), the
/// balloon, plates and the cash drop point to its +x side. Its customers
/// spawn at "Spawn" and leave through "DoorPoint" (see points()). Three mood faces.
json table();

/// A scene of the given objects and templates, with the camera and the sound catalogue.
std::string scene(json objects, json templates = json::array());

/// The spawn and door points for a table fixture.
json points(glm::vec3 spawnAt, glm::vec3 doorAt);

/// A walkable floor of size x size centred on the origin.
json floor(float size = 30);

/// Every place key that food orders look at, as bought (true) or still to pay (false).
void setFoodPlaces(testing_support::MemoryPreferences& prefs, bool barbecue, bool italian,
                   bool sushi, bool dessert, bool coffee);

/// Objects whose name is name (spawned copies keep their template's name).
int countNamed(const engine::World& world, const std::string& name);

/// Whether the sound catalogue's voice for name is playing.
bool soundPlaying(const engine::World& world, std::string_view name);

}  // namespace dining_fixture
