// A wardrobe visit in the game's own scenes: the fade in, the wardrobe loaded over the restaurant
// while it goes on, the exit, and the restaurant restored with the chosen skin.

#include <algorithm>

#include "SkinsFixture.h"
#include "app/GameComponents.h"
#include "core/StoredKeys.h"
#include "dining/ClientScript.h"
#include "platform/Animation.h"
#include "platform/Navigation.h"
#include "platform/Render.h"
#include "player/UpDownMovement.h"
#include "progression/DoubleMoneyScript.h"
#include "skins/GoToChangeSkin.h"
#include "skins/PlayerSkinUse.h"

using namespace skins_fixture;

namespace {

// Loading is left to `start()` instead of a constructor, so a test can put a balance or a leftover
// flag into the store before the restaurant's first frame.
struct Trip : ::testing::Test {
    void start() {
        prepare(t);
        registerGameComponents(t.registry);  // the restaurant names every layer's components
        t.world().loadSceneNow(
            engine::SceneFile::read(t.files, "scenes/Restaurant.json", "Restaurant"));
        t.frames(1);
        // These pointers are kept for the whole visit. That works because the wardrobe is loaded
        // over the restaurant and does not replace it.
        player = t.world().find("Player");
        zone = t.world().find("Wardrobe")->get<GoToChangeSkin>();
    }
    // Puts the player half a unit from the wardrobe's position and runs one frame, which is enough
    // for the zone to notice and begin the trip.
    void stepIn() {
        player->setPosition(t.world().find("Wardrobe")->position() + glm::vec3(0, 0, 0.5f));
        t.frames(1);
    }
    // Counts 60 frames to the second, and the added 0.5 rounds to the nearest whole frame: 0.4 s
    // gives 24 frames and 0.05 s gives 3.
    void run(double seconds) { t.frames(static_cast<int>(seconds * 60 + 0.5)); }
    bool wardrobeOpen() {
        auto scenes = t.world().openScenes();
        return std::find(scenes.begin(), scenes.end(), "Wardrobe") != scenes.end();
    }
    // Asks the canvas and not the object. During a visit only the drawing is switched off, while
    // the HUD object stays active and its timers keep running.
    bool interfaceShown() { return t.world().find("HUD")->get<engine::Canvas>()->enabled(); }
    // Looks at the whole chain of parents, so an active object under a hidden one counts as not
    // shown.
    bool shown(std::string_view name) {
        return t.world().findIncludingHidden(name)->activeInHierarchy();
    }
    void press(std::string_view name) {
        ASSERT_TRUE(t.world().find(name)->get<engine::Button>()->press()) << name;
    }
    std::string worn() {
        return player->get<PlayerSkinUse>()
            ->skinUsing->findChild("Body")
            ->get<engine::MeshView>()
            ->model;
    }

    testing_support::TestWorld t;
    // Null until `start()` has run, so it has to be the first call before any helper that uses the
    // player or the zone.
    engine::SceneObject* player = nullptr;
    GoToChangeSkin* zone = nullptr;
};

TEST_F(Trip, SteppingInFreezesThePlayerAndFadesOutForHalfASecondBeforeTheWardrobeOpens) {
    start();
    ASSERT_TRUE(playing(t.world(), "AudioManager", "DrumTrackMusic"));
    stepIn();
    EXPECT_FALSE(player->get<UpDownMovement>()->canMove);
    EXPECT_TRUE(shown("HUD/WardrobeFade"));
    EXPECT_TRUE(t.world().find("HUD/WardrobeFade")->get<engine::Animator>()->getBool("FadeIn"));
    EXPECT_FALSE(playing(t.world(), "AudioManager", "DrumTrackMusic"));

    const glm::vec3 at = player->position();
    // The stick is pushed on purpose: an idle player would stand still even without the freeze.
    t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({1, 0});
    run(0.4);
    EXPECT_FALSE(wardrobeOpen());
    EXPECT_LT(glm::distance(player->position(), at), 1e-4f)
        << "the player does not move during the fade";
    t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({0, 0});
    // Together with the 0.4 s above this makes 0.6 s, just past the half-second fade, so the two
    // checks bracket the moment of opening.
    run(0.2);
    EXPECT_TRUE(wardrobeOpen());
    EXPECT_TRUE(zone->gotIn);
    EXPECT_FALSE(interfaceShown()) << "the restaurant's interface is hidden";
    EXPECT_FALSE(shown("Main Camera"));
    EXPECT_TRUE(shown("SkinList/Skin0"));
    EXPECT_TRUE(playing(t.world(), "WardrobeAudio", "DrumTrackMusic"))
        << "the wardrobe plays its own drums";
    EXPECT_FALSE(playing(t.world(), "AudioManager", "DrumTrackMusic"));
}

TEST_F(Trip, TheRestaurantGoesOnWhileTheWardrobeIsOpen) {
    start();
    auto& boost = *t.world().find("HUD/DoubleMoney")->get<DoubleMoneyScript>();
    boost.pressBTNDoubleMoney();
    // Allows at most 600 steps of 0.05 s, or 30 s, for the advertisement to finish.
    for (int i = 0; i < 600 && !boost.doubleMoney; ++i)
        run(0.05);  // the boost starts once its advertisement is watched
    ASSERT_TRUE(boost.doubleMoney);
    stepIn();
    run(1);
    ASSERT_TRUE(wardrobeOpen());
    const float boostLeft = boost._secsDurationNow;
    const double from =
        t.time.time();  // game time: the boost's advertisement stops the clock a while
    auto& customer = *t.world().find("Table0")->get<ClientScript>();
    const std::string before = customer.stateName();
    run(40);
    EXPECT_NE(customer.stateName(), before) << "the first customer came in and sat down to order";
    EXPECT_EQ(customer.stateName(), "ClientCallFood");
    const float passed = static_cast<float>(t.time.time() - from);
    // Makes sure a good stretch of game time really passed. If the clock had stood still, the
    // timer check below would hold without proving anything.
    EXPECT_GT(passed, 20.0f);
    EXPECT_NEAR(boost._secsDurationNow, boostLeft - passed, 0.1f) << "the interface's timers go on";
    EXPECT_TRUE(zone->gotIn);
    EXPECT_FALSE(player->get<UpDownMovement>()->canMove);
}

TEST_F(Trip, OpeningTheWardrobeKeepsWalkingCustomersInStride) {
    start();
    engine::NavAgent* walker = nullptr;
    for (int frame = 0; frame < 60 * 30 && !walker; ++frame) {
        t.frames(1);
        // An agent counts only when it is in full stride with more than 3 units to go, so it
        // cannot be slowing down to arrive during the few frames that follow. If several qualify
        // in a frame, the last one is taken.
        for (engine::NavAgent* agent : t.world().findComponents<engine::NavAgent>())
            if (glm::length(agent->velocity()) > 2 && agent->remainingDistance() > 3)
                walker = agent;
    }
    ASSERT_TRUE(walker) << "no customer walked in";
    // Called directly to skip the fade, so the wardrobe opens within one frame while the chosen
    // customer is still on the way.
    zone->goToWardrobe();
    t.frames(1);
    ASSERT_TRUE(wardrobeOpen());
    t.frames(1);
    EXPECT_GT(glm::length(walker->velocity()), 2.0f)
        << "the customer did not stop short as the wardrobe opened";
}

TEST_F(Trip, TheExitFadesOutAndTheRestaurantComesBackWithTheChosenSkinOnThePlayer) {
    t.prefs.setInt(keys::Dinheiro, 1000);
    start();
    stepIn();
    run(1);
    press("SkinList/Skin3");
    press("SkinList/Skin3");  // the second press confirms the purchase
    EXPECT_EQ(t.prefs.getInt(keys::SkinSelected), 3);
    // Buying changes the store and the turntable only. The player's model is swapped when the
    // wardrobe closes, as the check after the exit shows.
    EXPECT_EQ(worn(), "skin_0") << "the restaurant's player changes on the way back";
    ASSERT_TRUE(t.world().find("WardrobeRoom/Turntable/Character"));
    run(0.1);
    EXPECT_EQ(t.world().find("WardrobeRoom/Turntable/Character")->get<engine::MeshView>()->model,
              "skin_3")
        << "the turntable shows the skin at once";

    press("WardrobeExit");
    EXPECT_FALSE(playing(t.world(), "WardrobeAudio", "DrumTrackMusic"));
    // The exit has the same half-second fade: still visiting at 0.4 s, closed by 0.6 s.
    run(0.4);
    EXPECT_TRUE(zone->gotIn);
    run(0.2);
    EXPECT_FALSE(wardrobeOpen());
    EXPECT_FALSE(zone->gotIn);
    // Closing puts the flag back to 0, so it does not linger for the next visit.
    EXPECT_EQ(t.prefs.getInt(keys::GetOutWardrobe), 0);
    EXPECT_TRUE(interfaceShown());
    EXPECT_TRUE(shown("Main Camera"));
    EXPECT_EQ(worn(), "skin_3");
    EXPECT_TRUE(player->get<UpDownMovement>()->canMove);
    EXPECT_TRUE(shown("HUD/WardrobeFade")) << "fading back in";
    EXPECT_FALSE(playing(t.world(), "AudioManager", "DrumTrackMusic")) << "silent during the fade";
    // The drums return only when the fade back in is over, which this second 0.6 s covers.
    run(0.6);
    EXPECT_FALSE(shown("HUD/WardrobeFade"));
    EXPECT_TRUE(playing(t.world(), "AudioManager", "DrumTrackMusic"));

    const glm::vec3 at = player->position();
    t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({1, 0});
    run(0.5);
    EXPECT_GT(player->position().x - at.x, 1.0f) << "the player walks at once";
    EXPECT_TRUE(player->get<UpDownMovement>()->_playerAnim->getBool("Walk"));
}

TEST_F(Trip, AClosingFlagLeftFromAnEarlierVisitDoesNotCutTheNextOneShort) {
    t.prefs.setInt(keys::GetOutWardrobe, 1);
    start();
    run(0.5);
    EXPECT_EQ(t.prefs.getInt(keys::GetOutWardrobe), 1) << "read while not visiting, the flag stays";
    stepIn();
    // Long enough for the fade in plus a closing fade. If the old flag were obeyed, the wardrobe
    // would already be shut again by now.
    run(1.5);
    EXPECT_TRUE(zone->gotIn);
    EXPECT_TRUE(wardrobeOpen());
    EXPECT_FALSE(interfaceShown());
}

TEST_F(Trip, SteppingBackInWhileTheRestaurantFadesBackStartsNoSecondTrip) {
    start();
    stepIn();
    run(1);
    press("WardrobeExit");
    run(0.6);
    ASSERT_FALSE(zone->gotIn);
    // The player has to leave the zone for a moment, so that the next `stepIn()` is a fresh entry
    // and not a continued stay.
    player->setPosition({0, 0, 0});
    t.frames(2);
    stepIn();
    run(0.1);
    EXPECT_TRUE(player->get<UpDownMovement>()->canMove);
    // Longer than the half second a trip needs to open the wardrobe, so a second trip would have
    // shown itself by now.
    run(1);
    EXPECT_FALSE(wardrobeOpen());
    EXPECT_FALSE(shown("HUD/WardrobeFade"));
    EXPECT_TRUE(playing(t.world(), "AudioManager", "DrumTrackMusic"));
}

}  // namespace
