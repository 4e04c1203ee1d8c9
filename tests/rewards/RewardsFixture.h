#pragma once
// Fixture scenes for the coin machines, the cash machine, the suitcases and the reminder: the
// progression fixture's player and broker, a sound catalogue with the rewards' sounds, and one
// launch of a scene on stores that live across launches.

#include "../progression/ProgressionFixture.h"
#include "core/DinheirosScript.h"

namespace rewards_fixture {

using nlohmann::json;
using testing_support::TestWorld;

inline json audio() {
    json sounds = json::array();
    for (const char* name : {"BuyPackSound", "ArcadeSound", "MaquinaVendasSound", "ATMSound", "MaletaSound"})
        sounds.push_back({{"name", name}, {"clip", std::string(name) + ".ogg"}});
    return json::array({{{"name", "Mixer"}, {"components", {{{"type", "AudioMixer"}}}}},
                        {{"name", "AudioManager"}, {"tag", "AudioManager"},
                         {"components", {{{"type", "AudioManager"}, {"sounds", sounds}, {"soundMixer", "Mixer"}}}}}});
}

/// Loads objects beside the catalogue, the player and the broker, with the device clock at now,
/// and runs one short frame so that every start step has run.
inline void launch(TestWorld& t, json objects, const char* now, json templates = json::array()) {
    json all = audio();
    all.push_back(progression_fixture::player());
    for (auto& object : progression_fixture::broker()) all.push_back(object);
    for (auto& object : objects) all.push_back(object);
    registerGameComponents(t.registry);
    t.localization.load(t.files, "en");
    t.time.setDeviceStart(*engine::DateTime::parse(now));
    t.world().loadSceneNow(
        engine::SceneFile::parse(json{{"objects", all}, {"templates", templates}}.dump(), "Fixture"));
    t.frames(1, 0.02);
}

/// A second launch on the stores of the first: the game was closed and is started again.
inline void relaunch(TestWorld& next, const TestWorld& before, json objects, const char* now) {
    next.prefs.values = before.prefs.values;
    launch(next, std::move(objects), now);
}

/// Moves the player into a zone at position and runs the physics step that reports it.
inline void walkTo(TestWorld& t, glm::vec3 position) {
    t.world().find("Player")->setPosition(position);
    t.frames(2, 0.02);
}
inline void walkAway(TestWorld& t) { walkTo(t, {-40, 0, -40}); }

inline bool playerCanMove(TestWorld& t) { return t.world().find("Player")->get<Movement>()->canMove; }
inline AdsManager& broker(TestWorld& t) { return *t.world().find("AdsManager")->get<AdsManager>(); }
inline bool shown(TestWorld& t, const char* path) { return t.world().findIncludingHidden(path)->activeInHierarchy(); }
inline int balance(const TestWorld& t) { return DinheirosScript::balance(t.prefs); }

/// Runs frames until the broker has heard the advertisement's result (the test network takes a
/// few real seconds to load and play one).
inline void untilAdEnds(TestWorld& t) {
    for (int i = 0; i < 2000 && broker(t).isRewarding; ++i) t.frames(1, 0.05);
}

}  // namespace rewards_fixture
