#pragma once
// Fixture scenes for the places to buy, the advertisement broker and the tutorial: a player that
// can stand still, a sound catalogue, places with their signs, the broker and the panel objects.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameComponents.h"
#include "engine/world/SceneFile.h"
#include "platform/UI.h"
#include "player/UpDownMovement.h"
#include "ads/AdsManager.h"
#include "progression/DesbloquearLugares.h"
#include "core/AudioManager.h"
#include "support/TestWorld.h"

namespace progression_fixture {

using nlohmann::json;

/// The player far from everything: a moving capsule, a character mover and the walking flags.
inline json player() {
    return {{"name", "Player"}, {"tag", "Player"}, {"position", {-40, 0, -40}},
            {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}},
                            {{"type", "CharacterMover"}},
                            {{"type", "UpDownMovement"}, {"_controller", "Player"}}}}};
}

inline json audio() {
    json sounds = json::array();
    for (const char* name : {"BuyPackSound", "AmbienceMusic", "DrumTrackMusic", "PlaceOpenSound", "RefuseSound"})
        sounds.push_back({{"name", name}, {"clip", std::string(name) + ".ogg"}});
    return json::array({{{"name", "Mixer"}, {"components", {{{"type", "AudioMixer"}}}}},
                        {{"name", "AudioManager"}, {"tag", "AudioManager"},
                         {"components", {{{"type", "AudioManager"}, {"sounds", sounds}, {"soundMixer", "Mixer"}}}}}});
}

/// A place at x along the +x axis: a 2 x 2 zone, its sign with text and bar, its set-down point 3
/// to its +z side, and the object "<key>Opens" it opens. Extra fields go into the component.
inline json place(const std::string& key, int price, float x, json extra = json::object()) {
    json component = {{"type", "DesbloquearLugares"}, {"_quantiaDeDinheiro", price}, {"_nameOfPlace", key},
                      {"_nameOfPlaceToShow", "ui_place_mesa"}, {"_obsToDesbloquear", {key + "Opens"}},
                      {"_canvasToSetOff", key + "/Sign"}, {"_GOToTeleport", key + "/SetDown"},
                      {"_quantiaDeDinheiroText", key + "/Sign/Text"}, {"_sliderAmountMoney", key + "/Sign/Bar"}};
    component.update(extra);
    return {{"name", key}, {"position", {x, 0, 0}},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}}, component}},
            {"children", {{{"name", "Sign"}, {"children", {{{"name", "Text"}, {"components", {{{"type", "Label"}}}}},
                                                          {{"name", "Bar"}, {"components", {{{"type", "Slider"}}}}}}}},
                          {{"name", "SetDown"}, {"position", {0, 0, 3}}}}}};
}

inline json opens(const std::string& key) { return {{"name", key + "Opens"}, {"active", false}}; }

/// The broker with its "no advertisement" panel.
inline json broker(float interval = 600) {
    return json::array({{{"name", "AdsManager"},
                         {"components", {{{"type", "AdsManager"}, {"_mediumTimeToNewInterstitial", interval},
                                          {"_naoDeuAds", "NoAds"}}}}},
                        {{"name", "NoAds"}, {"active", false}}});
}

inline std::string scene(json objects) {
    json all = audio();
    all.push_back(player());
    for (auto& object : objects) all.push_back(object);
    return json{{"objects", all}}.dump();
}

/// Loads the scene into the world with every game component registered and the English texts.
inline void load(testing_support::TestWorld& t, json objects) {
    registerGameComponents(t.registry);
    t.localization.load(t.files, "en");
    t.world().loadSceneNow(engine::SceneFile::parse(scene(std::move(objects)), "Fixture"));
}

inline bool soundPlaying(const engine::World& world, std::string_view name) {
    for (auto& sound : AudioManager::find(world)->sounds)
        if (sound.name == name) return sound.source && sound.source->isPlaying();
    return false;
}

}  // namespace progression_fixture
