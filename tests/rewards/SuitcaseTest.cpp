// Cash suitcases: they lie for their lifetime, a touch opens the shared panel and takes the
// suitcase off the floor, and the panel's advertisement asks for the suitcase's money.

#include "RewardsFixture.h"
#include "rewards/MoneySuitcaseScript.h"
#include "rewards/OpenSuitcaseScript.h"

using namespace rewards_fixture;

namespace {

// The template from which drop() spawns. Its lifetime of 10 s and its touch radius of 0.45 are
// what the times and distances in the tests are chosen around.
json suitcaseTemplate() {
    return json::array({{{"name", "Suitcase"},
                         {"components",
                          {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.45}},
                           {{"type", "MoneySuitcaseScript"}, {"_amountOfTime", 10}}}}}});
}

// The manager must stay the last object, because worthPanel changes it through back(). Without it
// the hidden panel is still there, but nothing answers for it.
json panel(bool withManager = true) {
    json objects = json::array(
        {{{"name", "Panel"},
          {"active", false},
          {"children", {{{"name", "Amount"}, {"components", {{{"type", "Label"}}}}}}}}});
    if (withManager)
        objects.push_back({{"name", "MonetizationManager"},
                           {"tag", "MonetizationManager"},
                           {"components",
                            {{{"type", "OpenSuitcaseScript"},
                              {"_amountOfMoney", 250},
                              {"_panelOB", "Panel"},
                              {"_adsMan", "AdsManager"},
                              {"_amountMoneyText", "Panel/Amount"}}}}});
    return objects;
}

// Each test gets its own world. start() has to come before drop() and opener(), which look up the
// template and the manager in the loaded scene.
struct Suitcases : ::testing::Test {
    void start(bool withManager = true) { launch(t, panel(withManager), kNow, suitcaseTemplate()); }
    engine::SceneObject* drop(glm::vec3 where) {
        engine::SceneObject* suitcase = t.world().spawn(t.world().findTemplate("Suitcase"), where);
        // One frame lets the new suitcase run its start step before the test goes on.
        t.frames(1, 0.02);
        return suitcase;
    }
    int lying() { return static_cast<int>(t.world().findComponents<MoneySuitcaseScript>().size()); }
    OpenSuitcaseScript& opener() {
        return *t.world().find("MonetizationManager")->get<OpenSuitcaseScript>();
    }

    TestWorld t;
};

TEST_F(Suitcases, ASuitcaseNobodyTouchesDisappearsAfterItsLifetime) {
    start();
    drop({5, 1, 5});
    EXPECT_TRUE(progression_fixture::soundPlaying(t.world(), "MaletaSound"));
    drop({8, 1, 5});
    // 9 * 20 frames of 0.05 s are 9 s, just under the lifetime of 10 s.
    t.frames(9 * 20, 0.05);
    EXPECT_EQ(lying(), 2);
    // Another 25 frames add 1.25 s, which takes both suitcases past 10 s.
    t.frames(25, 0.05);
    EXPECT_EQ(lying(), 0);
}

TEST_F(Suitcases, ATouchOpensThePanelAndAWatchedAdvertisementPaysTheMoney) {
    start();
    drop({5, 1, 5});
    drop({8, 1, 5});
    // The player stands at the first suitcase only; the second lies 3 units away, far outside its
    // radius of 0.45.
    walkTo(t, {5, 0, 5});
    EXPECT_TRUE(shown(t, "Panel"));
    EXPECT_EQ(t.world().find("Panel/Amount")->get<engine::Label>()->text, "250");
    EXPECT_FALSE(playerCanMove(t));
    EXPECT_TRUE(opener().upDownMov) << "the player was handed over";
    EXPECT_EQ(lying(), 1) << "the touched suitcase is gone, the other lies on";

    // Read after the touch, so the difference below is the advertisement's payment alone.
    const int before = balance(t);
    opener().clickBtnSeeAd();
    EXPECT_FALSE(shown(t, "Panel"));
    EXPECT_TRUE(playerCanMove(t));
    // The click only hands the amount to the broker. The balance grows once the advertisement's
    // result is in, and the amount then goes back to 0 so that it cannot be paid twice.
    EXPECT_EQ(broker(t).amountToEarnReward, 250);
    untilAdEnds(t);
    EXPECT_EQ(balance(t), before + 250);
    EXPECT_EQ(broker(t).amountToEarnReward, 0);
}

TEST_F(Suitcases, ClosingThePanelLosesTheSuitcase) {
    start();
    drop({5, 1, 5});
    walkTo(t, {5, 0, 5});
    const int before = balance(t);
    opener().clickGetOut();
    EXPECT_FALSE(shown(t, "Panel"));
    EXPECT_TRUE(playerCanMove(t));
    EXPECT_FALSE(broker(t).isRewarding) << "no advertisement";
    // 200 frames of 0.05 s give a payment 10 s in which to turn up, if closing the panel had
    // started one.
    t.frames(200, 0.05);
    EXPECT_EQ(balance(t), before);
    EXPECT_EQ(lying(), 0);
}

TEST_F(Suitcases, WithoutThePanelsOwnerATouchLeavesTheSuitcaseAndSaysWhy) {
    start(false);
    drop({5, 1, 5});
    walkTo(t, {5, 0, 5});
    // Only a few short frames have passed, so the suitcase would be missing here only if the touch
    // had taken it, not through its lifetime.
    EXPECT_EQ(lying(), 1);
    EXPECT_TRUE(playerCanMove(t));
    EXPECT_TRUE(
        t.logged("Suitcase: no OpenSuitcaseScript on an object tagged \"MonetizationManager\""));
}

/// The panel with suitcases worth exactly 60 s of income (a visit a table every 40 s, pieces of 5
/// coins), at least `least`, in a world whose stations other than the burger's are `stations`
/// (0: open, 100: not bought).
json worthPanel(TestWorld& t, int least, int stations) {
    // The stations are written to the preferences of t, so this has to be called before that world
    // is launched.
    for (const char* station : {"churrasqueira", "italiana", "sushi", "sobremesa", "coffe"})
        t.prefs.setInt(station, stations);
    json objects = panel();
    // The last object is the manager that panel() appended. Equal minimum and maximum seconds
    // leave a single possible value, so the tests can expect exact amounts.
    objects.back()["components"][0].update({{"_secondsOfIncomeMin", 60},
                                            {"_secondsOfIncomeMax", 60},
                                            {"_minimumAmount", least},
                                            {"_secondsPerVisit", 40},
                                            {"_pieceValue", 5}});
    return objects;
}

}  // namespace

TEST(SuitcaseWorth, GrowsWithTheRoomsIncomeAboveItsLeast) {
    // At least 50.
    struct Case {
        const char* what;
        int tables;
        bool fullMenu;
        int worth;
    };
    const Case cases[] = {
        {"one table of burgers earns 15 a minute: the least", 1, false, 50},
        {"six tables of burgers: 9 visits of 10", 6, false, 90},
        {"a full room: 9 visits of 3.5 + 4.5 / 2 pieces", 6, true, 259},
    };
    for (const Case& c : cases) {
        TestWorld t;
        json objects = worthPanel(t, 50, c.fullMenu ? 0 : 100);
        // The tables are added only after worthPanel has changed the last object, which until then
        // has to be the manager.
        for (int n = 0; n < c.tables; ++n)
            objects.push_back({{"name", "Table" + std::to_string(n)},
                               {"components", {{{"type", "ClientGeneral"}}}}});
        launch(t, objects, kNow);
        auto& opener = *t.world().find("MonetizationManager")->get<OpenSuitcaseScript>();
        // Called directly, without a suitcase or a place, so the income of the whole scene counts.
        opener.getOnSuitcase();
        EXPECT_EQ(opener._amountOfMoney, c.worth) << c.what;
        EXPECT_EQ(t.world().findIncludingHidden("Panel/Amount")->get<engine::Label>()->text,
                  std::to_string(c.worth))
            << c.what;
    }
}

TEST(SuitcaseWorth, IsTheIncomeOfTheRoomItLayIn) {
    // Burgers only, 10 coins a visit, 1.5 visits a table a minute, a suitcase worth 60 s: a room of
    // three tables 45, one of six 90, all nine 135 (a suitcase with no place given).
    TestWorld t;
    // A least of 0 keeps the minimum from hiding a room's own income.
    json objects = worthPanel(t, 0, 100);
    // Each room is a floor 10 wide with its tables in a row from x - 3 on, at most up to x + 2.
    // The floors stand 20 apart, so they do not overlap and a place belongs to one room only.
    const auto room = [&](const std::string& name, float x, int tables) {
        objects.push_back({{"name", name},
                           {"position", {x, 0, 0}},
                           {"components", {{{"type", "NavFloor"}, {"size", {10, 0, 10}}}}}});
        for (int n = 0; n < tables; ++n)
            objects.push_back({{"name", name + "Table" + std::to_string(n)},
                               {"position", {x - 3 + n, 0, 2}},
                               {"components", {{{"type", "ClientGeneral"}}}}});
    };
    room("Small", 0, 3);
    room("Large", 20, 6);
    launch(t, objects, kNow);
    auto& opener = *t.world().find("MonetizationManager")->get<OpenSuitcaseScript>();
    const std::pair<std::optional<glm::vec3>, int> cases[] = {
        {glm::vec3(1, 1, -2), 45}, {glm::vec3(19, 1, 3), 90}, {std::nullopt, 135}};
    // The same opener is asked three times, so each call must work out the worth afresh from the
    // place it is given, with nothing kept from the call before.
    for (const auto& [where, worth] : cases) {
        opener.getOnSuitcase(where);
        EXPECT_EQ(opener._amountOfMoney, worth);
    }
}
