/*
 * Builds small game scenes as JSON and loads them into a test world. The builders return
 * fragments; scene() puts the sound catalogue and the player ahead of the test's own objects and
 * turns the whole into text. load() then registers the component types, loads the English texts
 * and creates the scene from that text. Fragments refer to each other by object path, so a name
 * changed in one place has to change in the paths that use it.
 */
#include "ProgressionFixture.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "dining/DiningComponents.h"
#include "engine/text/TextComponents.h"
#include "player/PlayerComponents.h"
#include "progression/ProgressionComponents.h"
#include "shell/ShellComponents.h"
#include "staff/StaffComponents.h"
#include "support/SoundCatalogue.h"

namespace progression_fixture {

json player() {
    return {{"name", "Player"},
            {"tag", "Player"},
            {"position", {-40, 0, -40}},
            {"components",
             {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}},
              {{"type", "CharacterMover"}},
              {{"type", "UpDownMovement"}, {"_controller", "Player"}}}}};
}

json audio() {
    return soundCatalogue(
        {"BuyPackSound", "AmbienceMusic", "DrumTrackMusic", "PlaceOpenSound", "RefuseSound"});
}

json place(const std::string& key, int price, float x, json extra) {
    // With the key "Mesa" the paths come out as "Mesa/Sign", "Mesa/Sign/Text" and "Mesa/SetDown",
    // which match the children built below, and "MesaOpens", a separate root object that
    // opens("Mesa") makes.
    json component = {{"type", "DesbloquearLugares"},
                      {"_quantiaDeDinheiro", price},
                      {"_nameOfPlace", key},
                      {"_nameOfPlaceToShow", "ui_place_mesa"},
                      {"_obsToDesbloquear", {key + "Opens"}},
                      {"_canvasToSetOff", key + "/Sign"},
                      {"_GOToTeleport", key + "/SetDown"},
                      {"_quantiaDeDinheiroText", key + "/Sign/Text"},
                      {"_sliderAmountMoney", key + "/Sign/Bar"}};
    // Fields in extra replace defaults of the same name, the price included, so extra has to be a
    // JSON object.
    component.update(extra);
    return {{"name", key},
            {"position", {x, 0, 0}},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}}, component}},
            {"children",
             {{{"name", "Sign"},
               {"children",
                {{{"name", "Text"}, {"components", {{{"type", "Label"}}}}},
                 {{"name", "Bar"}, {"components", {{{"type", "Slider"}}}}}}}},
              {{"name", "SetDown"}, {"position", {0, 0, 3}}}}}};
}

json opens(const std::string& key) { return {{"name", key + "Opens"}, {"active", false}}; }

json broker(float interval) {
    return json::array({{{"name", "AdsManager"},
                         {"components",
                          {{{"type", "AdsManager"},
                            {"_mediumTimeToNewInterstitial", interval},
                            {"_naoDeuAds", "NoAds"}}}}},
                        {{"name", "NoAds"}, {"active", false}}});
}

std::string scene(json objects) {
    json all = audio();
    all.push_back(player());
    // The argument has to be an array: looping over a single JSON object would append its field
    // values instead of the object itself.
    for (auto& object : objects) all.push_back(object);
    return json{{"objects", all}}.dump();
}

void registerProgression(engine::ComponentRegistry& registry) {
    engine::registerTextComponents(registry);
    registerCoreComponents(registry);
    registerPlayerComponents(registry);
    registerShellComponents(registry);
    registerDiningComponents(registry);
    registerStaffComponents(registry);
    registerAdsComponents(registry);
    registerProgressionComponents(registry);
}

void load(testing_support::TestWorld& t, json objects) {
    registerProgression(t.registry);
    t.localization.load(t.files, "en");
    t.world().loadSceneNow(engine::SceneFile::parse(scene(std::move(objects)), "Fixture"));
}

bool soundPlaying(const engine::World& world, std::string_view name) {
    // The first sound with the name decides. An unknown name, or a sound that has no source,
    // counts as not playing. The world has to hold an audio manager.
    for (auto& sound : AudioManager::find(world)->sounds)
        if (sound.name == name) return sound.source && sound.source->isPlaying();
    return false;
}

}  // namespace progression_fixture
