// The mission card after the tutorial: the next place worth buying and the coins held toward it.

#include <tuple>

#include "ProgressionFixture.h"
#include "core/StoredKeys.h"
#include "progression/DesbloquearLugares.h"
#include "progression/NextPurchaseMission.h"

using namespace progression_fixture;

namespace {

// Loads a mission card with four places for sale and follows which one it names as the wallet and
// the purchases change. Each test stores its preferences, calls start() to build the scene, then
// alters the wallet or buys a place and lets frames run before reading the card's labels. The card
// stays hidden until arrow5 is stored.
struct NextPurchase : ::testing::Test {
    void start() {
        json card = {{"name", "Card"},
                     {"active", false},
                     {"children",
                      {{{"name", "Name"}, {"components", {{{"type", "Label"}}}}},
                       {{"name", "Text"}, {"components", {{{"type", "Label"}}}}}}}};
        json mission = {{"name", "Mission"},
                        {"components",
                         {{{"type", "NextPurchaseMission"},
                           {"_panelMission", "Card"},
                           {"_textMissionName", "Card/Name"},
                           {"_textMission", "Card/Text"}}}}};
        json objects = json::array({card, mission});
        // A station, a table and the rider's stand, priced so that the rider is cheapest.
        for (auto [key, price, x] :
             {std::tuple{"churrasqueira", 150, 10.0f}, std::tuple{"mesa1", 250, 20.0f},
              std::tuple{"motoboy", 100, 30.0f}, std::tuple{"mesa4", 1, 40.0f}}) {
            // The place bought by watching an advertisement costs 1, the least of the four, so its
            // price alone would put it first if the mission did not leave it out.
            json extra =
                std::string_view(key) == "mesa4" ? json{{"_seeADToBuy", true}} : json::object();
            objects.push_back(place(key, price, x, extra));
            objects.push_back(opens(key));
        }
        load(t, objects);
        t.frames(1, 0.02);
    }
    std::string text(const char* path) {
        return t.world().findIncludingHidden(path)->get<engine::Label>()->text;
    }
    bool cardShown() { return t.world().findIncludingHidden("Card")->activeSelf(); }
    // Clears the price directly, without spending from the wallet; the two frames let the place
    // open and the card move on.
    void buy(const char* key) {
        t.world().find(key)->get<DesbloquearLugares>()->_quantiaDeDinheiro = 0;
        t.frames(2, 0.02);
    }

    testing_support::TestWorld t;
};

TEST_F(NextPurchase, WaitsForTheTutorialThenNamesTheCheapestTableOrStationWithTheCoinsHeld) {
    t.prefs.setInt(keys::Dinheiro, 40);
    start();
    EXPECT_FALSE(cardShown()) << "the tutorial has the card";
    t.prefs.setInt(keys::Arrow5, 1);
    t.frames(1, 0.02);
    EXPECT_TRUE(cardShown());
    EXPECT_EQ(text("Card/Name"), "Next purchase");
    // At 150 the station beats the table at 250; the rider's stand at 100 comes only after both.
    EXPECT_EQ(text("Card/Text"), "Table  40/150") << "the station before the cheaper rider's stand";
    t.prefs.setInt(keys::Dinheiro, 900);
    t.frames(1, 0.02);
    EXPECT_EQ(text("Card/Text"), "Table  150/150") << "the progress stops at the price";
}

TEST_F(NextPurchase, GoesOnToTheRestAndHidesTheCardOnceAllIsBoughtButTheAdvertisementPlace) {
    // Stored before loading, so the tutorial holds nothing back here; the wallet is never filled,
    // hence the zero before each price.
    t.prefs.setInt(keys::Arrow5, 1);
    start();
    buy("churrasqueira");
    EXPECT_EQ(text("Card/Text"), "Table  0/250");
    buy("mesa1");
    EXPECT_EQ(text("Card/Text"), "Table  0/100") << "then the other places";
    buy("motoboy");
    EXPECT_FALSE(cardShown());
}

}  // namespace
