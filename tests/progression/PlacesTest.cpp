// Places to buy: the payment steps, a place found open, the advertisement place and its results.

#include "ProgressionFixture.h"
#include "core/DinheirosScript.h"
#include "core/TutorialRequest.h"
#include "platform/Physics.h"

using namespace progression_fixture;
using testing_support::TestWorld;

namespace {

// One launch of a fixture scene with places.
struct PlaceScene {
    // canAnim is static and outlives a test's world. Buying the first table sets it, so it is
    // cleared here to keep one test's result from reaching the next.
    PlaceScene() { TutorialRequest::canAnim = false; }
    // Must run before standAt, leave or steps, because playerObject and movement are null until
    // then. Stored values that a place should find at its start have to be set earlier still.
    void loadPlaces(json objects) {
        load(t, std::move(objects));
        t.frames(1, 0.02);
        playerObject = t.world().find("Player");
        movement = playerObject->get<UpDownMovement>();
    }
    // A place's object carries the same name as its key in the store, so one string finds both.
    DesbloquearLugares& placeOf(const char* key) {
        return *t.world().findIncludingHidden(key)->get<DesbloquearLugares>();
    }
    /// Puts the player in the zone of the place at x, standing still (or walking).
    void standAt(float x, bool still = true) {
        // Only the position changes here. The place notices the player during the frames that
        // follow, so a call to steps or frames has to come next.
        playerObject->setPosition({x, 0, 0});
        movement->isNotWalking = still;
    }
    void leave() { playerObject->setPosition({-40, 0, -40}); }
    /// One physics step per frame; keeps the walking flag as set (no joystick in the fixture).
    void steps(int count) {
        // The flag is read once and written back before each frame, so that the value chosen in
        // standAt holds for the whole run whatever a frame does to it.
        const bool still = movement->isNotWalking;
        for (int i = 0; i < count; ++i) {
            movement->isNotWalking = still;
            t.frames(1, 0.02);
        }
    }
    int balance() const { return DinheirosScript::balance(t.prefs); }
    bool shown(const char* path) {
        return t.world().findIncludingHidden(path)->activeInHierarchy();
    }

    TestWorld t;
    // Both pointers lead into the scene owned by t and are not to be deleted here.
    engine::SceneObject* playerObject = nullptr;
    UpDownMovement* movement = nullptr;
};

// Gives each TEST_F a fresh world and the helpers as its own members. PlacePayment uses PlaceScene
// directly instead, since it needs a new one for each row of its table.
struct Places : ::testing::Test, PlaceScene {};

TEST(PlacePayment, TakesTheLargestStepTheWalletAndThePriceAllow) {
    struct Case {
        int price, wallet;
        std::vector<int> firstSteps;  // the first amounts taken, in order
        int paid;                     // in all, once nothing more moves
    };
    for (Case c :
         {Case{1000, 5000, {20, 20, 20}, 1000},     // 50 steps of a fiftieth
          Case{1234, 5000, {24, 24}, 1234},         // 51 steps of 24, then the 10 left
          Case{1000, 15, {10, 1, 1, 1, 1, 1}, 15},  // the wallet refuses 20: a 10, then coins to 0
          Case{30, 500, {10, 10, 10}, 30}}) {       // below 50 the step is 0: 10s, then coins
        SCOPED_TRACE(c.price);
        PlaceScene s;
        s.t.prefs.setInt("Dinheiro", c.wallet);
        s.loadPlaces(json::array({place("mesa7", c.price, 10), opens("mesa7")}));
        s.standAt(10);
        std::vector<int> taken;
        // 200 frames are more than the 52 payments of the longest row, so the idle ones at the end
        // show that payment has stopped.
        for (int i = 0; i < 200; ++i) {
            // The balance is compared around single frames, so each recorded difference is what
            // one frame took. Frames without a payment are left out.
            const int before = s.balance();
            s.steps(1);
            if (s.balance() != before) taken.push_back(before - s.balance());
        }
        // The next comparison copies that many entries from the front of taken, so a shorter list
        // must end the test here.
        ASSERT_GE(taken.size(), c.firstSteps.size());
        EXPECT_EQ(std::vector<int>(taken.begin(), taken.begin() + c.firstSteps.size()),
                  c.firstSteps);
        EXPECT_EQ(c.wallet - s.balance(), c.paid);
        // The key holds what is still owed, not what was paid: with 15 coins against 1000 it ends
        // at 985.
        EXPECT_EQ(s.t.prefs.getInt("mesa7"), c.price - c.paid) << "every step is stored";
        // A place counts as bought when nothing is owed any more, so the row with 15 coins must
        // stay locked.
        EXPECT_EQ(s.placeOf("mesa7").bought, c.paid == c.price);
        if (c.price == 1000 && c.wallet == 5000) {
            EXPECT_EQ(taken.size(), 50u);
        }
        // 51 payments of 24 make 1224. The 10 still owed is less than a full step, so a single 10
        // ends it, as payment number 52.
        if (c.price == 1234) {
            EXPECT_EQ(taken.size(), 52u);
            EXPECT_EQ(taken.back(), 10);
        }
    }
}

TEST_F(Places, APaidPlaceOpensOnTheNextFrameWithItsSoundAndSetsThePlayerDown) {
    t.prefs.setInt("Dinheiro", 5000);
    loadPlaces(json::array({place("mesa7", 1000, 10), opens("mesa7")}));
    EXPECT_FALSE(shown("mesa7Opens"));
    EXPECT_EQ(t.world().find("mesa7/Sign/Text")->get<engine::Label>()->text, "Table\n1000");
    standAt(10);
    while (t.prefs.getInt("mesa7") > 0) steps(1);
    EXPECT_EQ(balance(), 4000);
    // The loop above stops on the frame in which the debt reaches 0; the opening itself follows
    // one frame later.
    steps(1);
    EXPECT_TRUE(placeOf("mesa7").bought);
    EXPECT_TRUE(shown("mesa7Opens"));
    EXPECT_FALSE(shown("mesa7/Sign"));
    EXPECT_TRUE(soundPlaying(t.world(), "BuyPackSound"));
    EXPECT_TRUE(soundPlaying(t.world(), "PlaceOpenSound")) << "the opening pops";
    EXPECT_FLOAT_EQ(playerObject->position().x, 10);
    // The player stood at z 0 and is moved to about z 3 with x unchanged.
    EXPECT_NEAR(playerObject->position().z, 3, 0.05);
    EXPECT_FALSE(soundPlaying(t.world(), "AmbienceMusic"))
        << "only the first table starts the ambience";
}

TEST_F(Places, AHalfPaidPlaceKeepsWhatWasPaidAcrossARestart) {
    t.prefs.setInt("Dinheiro", 15);
    loadPlaces(json::array({place("mesa7", 1000, 10), opens("mesa7")}));
    standAt(10);
    // More frames than the wallet can use: one 10 and five single coins empty it, and the rest
    // change nothing.
    steps(40);
    EXPECT_EQ(t.prefs.getInt("mesa7"), 985);
    // The next launch: the same stores, a new world.
    TestWorld next;
    next.prefs = t.prefs;
    load(next, json::array({place("mesa7", 1000, 10), opens("mesa7")}));
    next.frames(1, 0.02);
    auto& again = *next.world().find("mesa7")->get<DesbloquearLugares>();
    // The two amounts come from different sources: what is owed from the store, 985, and the full
    // price from the scene, 1000.
    EXPECT_EQ(again._quantiaDeDinheiro, 985);
    EXPECT_EQ(again._quantiaDinDinTotal, 1000);
    EXPECT_EQ(next.world().find("mesa7/Sign/Text")->get<engine::Label>()->text, "Table\n985");
    // The bar stands at the amount still owed, so it goes down as the player pays.
    EXPECT_FLOAT_EQ(next.world().find("mesa7/Sign/Bar")->get<engine::Slider>()->value, 985);
    EXPECT_FLOAT_EQ(next.world().find("mesa7/Sign/Bar")->get<engine::Slider>()->maxValue, 1000);
}

TEST_F(Places, WalkingThroughWithoutStoppingPaysNothing) {
    t.prefs.setInt("Dinheiro", 5000);
    loadPlaces(json::array({place("mesa7", 1000, 10), opens("mesa7")}));
    standAt(10, false);
    steps(60);
    EXPECT_EQ(balance(), 5000);
    // The key exists although nothing was paid, because a place that is for sale stores its price
    // when it first shows.
    EXPECT_EQ(t.prefs.getInt("mesa7"), 1000);
}

TEST_F(Places, APlaceFoundOpenComesUpWithoutSoundOrSetDown) {
    // The stored 0 outweighs the scene's price of 50. The place called "free" gets to the same
    // state with no stored key, through its price of 0.
    t.prefs.setInt("mesa0", 0);
    loadPlaces(
        json::array({place("mesa0", 50, 10), opens("mesa0"), place("free", 0, 20), opens("free")}));
    for (const char* key : {"mesa0", "free"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(placeOf(key).bought);
        EXPECT_EQ(t.prefs.getInt(key), 0);
        EXPECT_TRUE(shown((std::string(key) + "Opens").c_str()));
        EXPECT_FALSE(shown((std::string(key) + "/Sign").c_str()));
    }
    EXPECT_EQ(t.prefs.getInt("arrow5"), 1) << "the first table found open ends the tutorial again";
    // This tells a table found open from one just bought: both set "arrow5", but the purchase also
    // raises canAnim.
    EXPECT_FALSE(TutorialRequest::canAnim);
    EXPECT_FALSE(soundPlaying(t.world(), "BuyPackSound"));
    // The player is still at the starting x, so nobody was set down in front of the place.
    EXPECT_FLOAT_EQ(playerObject->position().x, -40);
}

TEST_F(Places, BuyingTheFirstTableEndsTheTutorialAndStartsTheAmbience) {
    t.prefs.setInt("Dinheiro", 100);
    loadPlaces(json::array({place("mesa0", 50, 10), opens("mesa0")}));
    standAt(10);
    // Leaves room for 50 payments of a single coin, the smallest step, and for the opening after
    // them.
    steps(60);
    EXPECT_TRUE(placeOf("mesa0").bought);
    EXPECT_EQ(t.prefs.getInt("arrow5"), 1);
    EXPECT_TRUE(TutorialRequest::canAnim);
    EXPECT_TRUE(soundPlaying(t.world(), "AmbienceMusic"));
}

TEST_F(Places, TheRidersStandShowsItsInformationPanelWhenBought) {
    t.prefs.setInt("Dinheiro", 100);
    json panel = {{"name", "Info"},
                  {"active", false},
                  {"children",
                   {{{"name", "Text"}, {"components", {{{"type", "Label"}}}}},
                    {{"name", "Picture"}, {"components", {{{"type", "Image"}}}}}}}};
    // The panel is hidden at first and its text and picture are named by path, so "Info" has to be
    // in the scene along with the place.
    loadPlaces(json::array({place("motoboy", 50, 10,
                                  {{"_panelCantDo", "Info"},
                                   {"_cantDoText", "Info/Text"},
                                   {"_imagePanel", "Info/Picture"},
                                   {"_spriteExplicacao", "rider"}}),
                            opens("motoboy"), panel}));
    standAt(10);
    steps(60);
    EXPECT_TRUE(shown("Info"));
    EXPECT_EQ(t.world().find("Info/Picture")->get<engine::Image>()->picture, "rider");
    EXPECT_TRUE(
        t.world().find("Info/Text")->get<engine::Label>()->text.starts_with("The delivery rider"));
}

struct AdPlaces : Places {
    // The price of 1 just marks the place as for sale. The key stays at 1 after a failed
    // advertisement and becomes 0 once a finished one opens the place.
    json adPlace(const char* key, float x) {
        return place(key, 1, x, {{"_seeADToBuy", true}, {"_naoDeuAds", "NoAds"}});
    }
    static json noAds() { return {{"name", "NoAds"}, {"active", false}}; }
    // Goes out first and lets a frame pass, so the move back in counts as a new entry even when
    // the player was already standing in the zone.
    void enter(float x) {
        leave();
        t.frames(1, 0.02);
        standAt(x);
        t.frames(1, 0.02);
    }
    /// Frames until the network has nothing on screen and nothing due.
    void runAds(double seconds = 20) { t.frames(static_cast<int>(seconds / 0.02), 0.02); }
};

TEST_F(AdPlaces, TheAdvertisementIsOfferedOnlyOnceTheTutorialReachesIt) {
    loadPlaces(json::array({adPlace("mesa9", 10), opens("mesa9"), noAds()}));
    EXPECT_EQ(t.world().find("mesa9/Sign/Text")->get<engine::Label>()->text,
              "Table\nWatch an ad to unlock");
    enter(10);
    runAds();
    EXPECT_FALSE(t.logged("Chamou AD"));
    EXPECT_FALSE(placeOf("mesa9").bought);
    // Raised while the game runs. The player then has to enter again, since it is on entering that
    // the place decides whether to ask for the advertisement.
    t.prefs.setInt("arrow4", 1);
    enter(10);
    runAds();
    EXPECT_TRUE(t.logged("Chamou AD"));
    EXPECT_TRUE(t.logged("DeuBom"));
    EXPECT_TRUE(placeOf("mesa9").bought);
    EXPECT_EQ(t.prefs.getInt("mesa9"), 0);
    EXPECT_TRUE(shown("mesa9Opens"));
    EXPECT_NEAR(playerObject->position().z, 3, 0.05) << "set down as a paid place";
    EXPECT_FALSE(soundPlaying(t.world(), "BuyPackSound"))
        << "an opening by advertisement has no purchase sound";
}

TEST_F(AdPlaces, ASkippedPlaceOpensOnTheNextAdvertisementOfAnyKindWatchedToTheEnd) {
    t.prefs.setInt("arrow4", 1);
    loadPlaces(json::array(
        {adPlace("mesa8", 10), opens("mesa8"), adPlace("mesa9", 20), opens("mesa9"), noAds()}));
    t.ads.setOutcome(engine::AdOutcome::Skip);
    enter(10);
    runAds();
    enter(20);
    runAds();
    EXPECT_TRUE(t.logged("Skipouzis"));
    EXPECT_FALSE(placeOf("mesa8").bought);
    EXPECT_FALSE(placeOf("mesa9").bought);
    // An interstitial watched to the end reaches both registered places.
    t.ads.setOutcome(engine::AdOutcome::Finish);
    // Takes the player out of both zones, so the openings below can come from the interstitial
    // alone and not from a new request by a place.
    leave();
    t.ads.initialize("test", true);
    runAds(2);
    t.ads.show(engine::placements::Interstitial);
    runAds();
    EXPECT_TRUE(placeOf("mesa8").bought);
    EXPECT_TRUE(placeOf("mesa9").bought);
}

TEST_F(AdPlaces, AFailedAdvertisementShowsTheNoAdvertisementPanelAndKeepsThePlaceLocked) {
    t.prefs.setInt("arrow4", 1);
    loadPlaces(json::array({adPlace("mesa9", 10), opens("mesa9"), noAds()}));
    t.ads.setOutcome(engine::AdOutcome::Fail);
    enter(10);
    runAds();
    EXPECT_TRUE(t.logged("DeuRui"));
    EXPECT_TRUE(shown("NoAds"));
    EXPECT_FALSE(placeOf("mesa9").bought);
    // The key keeps its 1, so the place would still be for sale at the next launch.
    EXPECT_EQ(t.prefs.getInt("mesa9"), 1);
}

TEST_F(AdPlaces, AnAdvertisementThatIsNotThereShakesTheSign) {
    t.prefs.setInt("arrow4", 1);
    loadPlaces(json::array({adPlace("mesa9", 10), opens("mesa9"), noAds()}));
    t.ads.setOutcome(engine::AdOutcome::Offline);
    enter(10);
    runAds(0.5);
    // The sign may have no Animator before its first shake, so a missing one is read as not
    // shaken.
    auto shaken = [&] {
        const auto* animator = t.world().find("mesa9/Sign")->get<engine::Animator>();
        return animator && animator->getBool("Shake");
    };
    EXPECT_FALSE(shaken()) << "a moment's wait is no refusal";
    // Together with the half second before, this makes about 1.5 seconds: the refusal has to fall
    // between the two checks.
    runAds(1);
    EXPECT_TRUE(shaken()) << "shaken with the refusal sound";
    EXPECT_FALSE(t.logged("Chamou AD"));
    EXPECT_FALSE(placeOf("mesa9").bought);
}

}  // namespace

// A sign that waits for other places (the second room's for the first room's): it shows on the
// frame after the last of them is bought, or at start when they were bought before, and never
// while one of them has no stored key yet (its own sign never showed).
TEST(PlacesShownLater, ShowOnceEveryListedPlaceIsBought) {
    // Builds the same two places each time and varies the list of keys the gate waits for.
    const auto scene = [](std::vector<std::string> waitFor) {
        json later = place("later", 50, 20);
        // The waiting sign starts hidden, and the gate that shows it sits on a separate active
        // object.
        later["active"] = false;
        return json::array({player(),
                            place("a", 10, 0),
                            opens("a"),
                            place("b", 10, 10),
                            opens("b"),
                            later,
                            opens("later"),
                            {{"name", "Gate"},
                             {"components",
                              {{{"type", "ShowWhenPlacesBought"},
                                {"_placeKeys", waitFor},
                                {"_toShow", "later"}}}}}});
    };
    const auto shown = [](TestWorld& t) {
        return t.world().findIncludingHidden("later")->activeInHierarchy();
    };
    {
        TestWorld t;
        load(t, scene({"a", "b"}));
        t.frames(2, 0.02);
        EXPECT_FALSE(shown(t));
        // Writing 0 stands in for the purchase: the gate goes by the stored keys, so no player or
        // money is needed.
        t.prefs.setInt("a", 0);
        t.frames(1, 0.02);
        EXPECT_FALSE(shown(t)) << "b is still for sale";
        t.prefs.setInt("b", 0);
        t.frames(1, 0.02);
        EXPECT_TRUE(shown(t));
        EXPECT_EQ(t.prefs.getInt("later"), 50) << "its own key is stored as it shows";
    }
    {
        TestWorld t;
        t.prefs.setInt("a", 0);
        t.prefs.setInt("b", 0);
        load(t, scene({"a", "b"}));
        t.frames(1, 0.02);
        EXPECT_TRUE(shown(t)) << "bought in an earlier session";
    }
    {
        TestWorld t;
        t.prefs.setInt("a", 0);
        // No place in the scene has the second key, so nothing stores it. Were a missing key read
        // as 0, it would pass for bought and the sign would show.
        load(t, scene({"a", "never-shown"}));
        t.frames(2, 0.02);
        EXPECT_FALSE(shown(t)) << "a missing key is not bought";
    }
}
