/*
 * Builds the scenes for the dining tests as JSON and reads results back from the world. The
 * builders return objects or templates; scene() joins them with the sounds and the camera into the
 * text that the tests parse and load. The parts refer to each other by name or by path, such as
 * "Table/Seat" or "Cash", so a renamed object has to be changed wherever it is mentioned.
 * registerDining() has to run before a scene is loaded, because the scenes name components by
 * type.
 */
#include "DiningFixture.h"

#include "core/CoreComponents.h"
#include "dining/DiningComponents.h"
#include "player/PlayerComponents.h"
#include "support/SoundCatalogue.h"

namespace dining_fixture {

void registerDining(engine::ComponentRegistry& registry) {
    registerCoreComponents(registry);
    registerPlayerComponents(registry);
    registerDiningComponents(registry);
}

// capacity is the number of dirty-plate models and so the size of the largest stack that can be
// carried. The models start hidden, and the position keeps the player away from the zones near the
// origin until a test moves it.
json player(int capacity) {
    json children = json::array(), hold = json::array(), dirty = json::array();
    // Seven models give indices 0 to 6, so a food code can be used directly as an index: code 5
    // shows "Player/Hold5".
    for (int i = 0; i <= 6; ++i) {
        children.push_back({{"name", "Hold" + std::to_string(i)}, {"active", false}});
        hold.push_back("Player/Hold" + std::to_string(i));
    }
    for (int i = 0; i < capacity; ++i) {
        children.push_back({{"name", "Dirty" + std::to_string(i)}, {"active", false}});
        dirty.push_back("Player/Dirty" + std::to_string(i));
    }
    children.push_back({{"name", "Max"}, {"active", false}, {"position", {0, 2.5, 0}}});
    return {{"name", "Player"},
            {"tag", "Player"},
            {"position", {-40, 0, -40}},
            {"components",
             {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}},
              {{"type", "SurgirPratosScript"},
               {"platesHoldGO", hold},
               {"dirtyPlates", dirty},
               {"_maxOb", "Player/Max"}}}},
            {"children", children}};
}

json camera() {
    return {{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 14, -16}},
            {"rotation", {45, 0, 0}},
            {"components", {{{"type", "Camera"}}}}};
}

json audio() {
    return soundCatalogue({"MoneyDropSound", "PiaSound", "DoorSound", "PickFoodSound",
                           "ServeFoodSound", "RefuseSound"});
}

// seconds goes to both kinds of cash; the labels have their own fixed time of 1 s.
json cashTemplates(float seconds) {
    json templates = json::array();
    for (auto [name, value] : {std::pair{"Cash", 5}, std::pair{"CashDouble", 10}}) {
        // Each kind gets a label template of its own, "CashLabel" or "CashDoubleLabel", and the
        // piece refers to it by that name.
        const std::string label = std::string(name) + "Label";
        templates.push_back({{"name", name},
                             {"components",
                              {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.3}},
                               {{"type", "Animator"}, {"controller", "cash"}},
                               {{"type", "GrabMoneyScript"},
                                {"_dinheiroOB", name},
                                {"_amountMoney", value},
                                {"_secondsToDisappear", seconds},
                                {"_animatorMoney", name},
                                {"_prefabAmountAppear", label}}}}});
        templates.push_back(
            {{"name", label},
             {"components", {{{"type", "AmountAppearScript"}, {"amountTimeDisappear", 1.0}}}}});
    }
    // table() names this template for _prefabMaleta, so the two have to be kept together.
    templates.push_back(
        {{"name", "Suitcase"}, {"components", {{{"type", "Lifetime"}, {"seconds", 30}}}}});
    return templates;
}

// The Animator sits on the child "Skin" and not on the figure itself, so it has to be looked up
// through the children.
json customerTemplate(float speed) {
    return {{"name", "Customer"},
            {"components",
             {{{"type", "NavAgent"}, {"speed", speed}, {"radius", 0.3}},
              {{"type", "GetCloseTableClient"}}}},
            {"children",
             {{{"name", "Skin"},
               {"components", {{{"type", "Animator"}, {"controller", "character"}}}}}}}};
}

// Both customer components sit on the one Table object and find each other through the name
// "Table". The customer needs more than this object: "Spawn" and "DoorPoint" come from points(),
// and the prefabs from cashTemplates() and customerTemplate().
json table() {
    json children = json::array(), platesAppear = json::array();
    for (int i = 0; i < 8; ++i) {
        children.push_back(
            {{"name", "Plate" + std::to_string(i)}, {"active", false}, {"position", {0, 0.8, 0}}});
        // Entry 1 is null to include a plate without a model. It keeps its place in the list, so
        // the later entries still match their numbers: entry 2 is "Table/Plate2".
        platesAppear.push_back(i == 1 ? json(nullptr) : json("Table/Plate" + std::to_string(i)));
    }
    children.push_back({{"name", "Seat"}, {"position", {-1.2, 0, 0}}});
    children.push_back({{"name", "Sitting"}, {"active", false}, {"position", {-1.2, 0, 0}}});
    children.push_back({{"name", "Guest"}, {"active", false}, {"position", {0, 0, -1.2}}});
    children.push_back(
        {{"name", "Balloon"},
         {"active", false},
         {"position", {-1.2, 2.4, 0}},
         {"components", {{{"type", "PictureDisplay"}}}},
         {"children", {{{"name", "Mood"}, {"components", {{{"type", "PictureDisplay"}}}}}}}});
    children.push_back({{"name", "Drop"}, {"position", {1.3, 0, 0}}});
    // The position in the list is the food kind, so an order of kind 4 shows "food4".
    json foods = {"food0", "food1", "food2", "food3", "food4", "food5"};
    return {{"name", "Table"},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {3, 1, 3}}},
              {{"type", "ClientGeneral"},
               {"_clientScript", "Table"},
               {"_spriteRendBalao", "Table/Balloon"},
               {"_spriteRendEmote", "Table/Balloon/Mood"},
               {"_spritesAppear", foods},
               {"_spritesEmotion", {"mood0", "mood1", "mood2"}},
               {"_platesAppear", platesAppear},
               {"prefabsDinDin", {"Cash", "CashDouble"}},
               {"_prefabMaleta", "Suitcase"},
               {"size", {0.6, 0, 0.6}},
               {"transformSpawnLocation", "Table/Drop"}},
              {{"type", "ClientScript"},
               {"prefabNPCWalk", "Customer"},
               {"transformInstantiateNPC", "Spawn"},
               {"doorToGo", "DoorPoint"},
               {"size", {1, 0, 1}},
               {"_basinPos", "Table/Seat"},
               {"_npcSittingOB", "Table/Sitting"},
               {"_secondSeatPlace", "table_seat2"},
               {"_npcGuestOB", "Table/Guest"},
               {"_clientGeneral", "Table"}}}},
            {"children", children}};
}

// The sounds and the camera are added here, so callers pass only their own objects.
std::string scene(json objects, json templates) {
    json all = audio();
    all.push_back(camera());
    for (auto& object : objects) all.push_back(object);
    return json{{"objects", all}, {"templates", templates}}.dump();
}

json points(glm::vec3 spawnAt, glm::vec3 doorAt) {
    return json::array({{{"name", "Spawn"}, {"position", {spawnAt.x, spawnAt.y, spawnAt.z}}},
                        {{"name", "DoorPoint"}, {"position", {doorAt.x, doorAt.y, doorAt.z}}}});
}

json floor(float size) {
    return {{"name", "Floor"}, {"components", {{{"type", "NavFloor"}, {"size", {size, 0, size}}}}}};
}

// A stored 0 means bought, and any other value is the price still to pay; 500 stands for a place
// not yet open. All five keys are written on each call, so nothing is left over from an earlier
// case.
void setFoodPlaces(testing_support::MemoryPreferences& prefs, bool barbecue, bool italian,
                   bool sushi, bool dessert, bool coffee) {
    prefs.setInt("churrasqueira", barbecue ? 0 : 500);
    prefs.setInt("italiana", italian ? 0 : 500);
    prefs.setInt("sushi", sushi ? 0 : 500);
    prefs.setInt("sobremesa", dessert ? 0 : 500);
    prefs.setInt("coffe", coffee ? 0 : 500);
}

int countNamed(const engine::World& world, const std::string& name) {
    int count = 0;
    // An object already marked for removal may still be in the list, so it is left out and counts
    // as gone at once.
    for (auto* object : world.objects())
        if (object->name() == name && !object->destroyRequested()) ++count;
    return count;
}

bool soundPlaying(const engine::World& world, std::string_view name) {
    // The result is used unchecked, so the world has to be loaded from scene(), which adds the
    // sounds.
    auto* catalogue = AudioManager::find(world);
    // The first entry with the name decides. One without a source counts as silent, and so does a
    // name that is not in the list.
    for (auto& sound : catalogue->sounds)
        if (sound.name == name) return sound.source && sound.source->isPlaying();
    return false;
}

}  // namespace dining_fixture
