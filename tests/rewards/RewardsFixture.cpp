/*
 * Builds the scenes of the rewards tests and drives them frame by frame. A launch registers the
 * component types before it parses and loads the scene, and sets language and device clock first,
 * so that the start steps find them. Whatever a test stores in the world's preferences must
 * therefore be written before the launch. A relaunch carries over only the preference values. The
 * lookups dereference what they find, so they need a launched scene that holds the named object.
 */
#include "RewardsFixture.h"

#include "rewards/RewardsComponents.h"
#include "support/SoundCatalogue.h"

namespace rewards_fixture {

json audio() {
    return soundCatalogue(
        {"BuyPackSound", "ArcadeSound", "MaquinaVendasSound", "ATMSound", "MaletaSound"});
}

void launch(TestWorld& t, json objects, const char* now, json templates) {
    json all = audio();
    all.push_back(progression_fixture::player());
    for (auto& object : progression_fixture::broker()) all.push_back(object);
    for (auto& object : objects) all.push_back(object);
    progression_fixture::registerProgression(t.registry);
    registerRewardsComponents(t.registry);
    t.localization.load(t.files, "en");
    t.time.setDeviceStart(*engine::DateTime::parse(now));
    t.world().loadSceneNow(engine::SceneFile::parse(
        json{{"objects", all}, {"templates", templates}}.dump(), "Fixture"));
    t.frames(1, 0.02);
}

void relaunch(TestWorld& next, const TestWorld& before, json objects, const char* now) {
    next.prefs.values = before.prefs.values;
    launch(next, std::move(objects), now);
}

void walkTo(TestWorld& t, glm::vec3 position) {
    t.world().find("Player")->setPosition(position);
    t.frames(2, 0.02);
}

void walkAway(TestWorld& t) { walkTo(t, {-40, 0, -40}); }

bool playerCanMove(TestWorld& t) { return t.world().find("Player")->get<Movement>()->canMove; }

AdsManager& broker(TestWorld& t) { return *t.world().find("AdsManager")->get<AdsManager>(); }

bool shown(TestWorld& t, const char* path) {
    return t.world().findIncludingHidden(path)->activeInHierarchy();
}

int balance(const TestWorld& t) { return DinheirosScript::balance(t.prefs); }

// The bound of 2000 frames of 0.05 s, 100 s of game time, keeps a missing result from hanging the
// test. The function then returns without a word, so callers must check the outcome themselves.
void untilAdEnds(TestWorld& t) {
    for (int i = 0; i < 2000 && broker(t).isRewarding; ++i) t.frames(1, 0.05);
}

}  // namespace rewards_fixture
