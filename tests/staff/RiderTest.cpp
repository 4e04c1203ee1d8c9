// The delivery rider: his orders, the hand-over one plate per entry, the trip and his pay.

#include <map>
#include <set>

#include "StaffFixture.h"
#include "staff/MotoboyScript.h"

using namespace dining_fixture;

namespace {

// Builds the rider's stand as one scene object. Its component refers to the children by path
// ("Stand/B0" to "Stand/B3", "Stand/Bar" and so on), so renaming the stand or a child means
// changing those strings too. The stand has no position of its own, and the tests rely on its zone
// lying around the origin.
json stand() {
    json children = json::array(), balloons = json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string index =
            std::to_string(i);  // named: GCC 12 at -O3 misreads "literal" + temporary
        const std::string name = "B" + index;
        // Balloons start hidden, so a test that finds one by name with find() shows that the
        // rider's script switched it on.
        children.push_back(
            {{"name", name}, {"active", false}, {"components", {{{"type", "PictureDisplay"}}}}});
        balloons.push_back("Stand/" + name);
    }
    children.push_back({{"name", "Bar"}, {"components", {{{"type", "Slider"}, {"maxValue", 60}}}}});
    children.push_back({{"name", "Rider"}, {"components", {{{"type", "Animator"}}}}});
    children.push_back({{"name", "Window"}, {"components", {{{"type", "Animator"}}}}});
    children.push_back({{"name", "Drop"}, {"position", {3, 0, 0}}});
    return {{"name", "Stand"},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}},
              {{"type", "MotoboyScript"},
               {"_spriteRendBalao", balloons},
               {"_spritesBaloes", {"f0", "f1", "f2", "f3", "f4", "f5"}},
               {"_prefabsDinDin", {"Cash", "CashDouble"}},
               {"_motoboySlider", "Stand/Bar"},
               {"_motoboyAnimator", "Stand/Rider"},
               {"_motoboyWindow", "Stand/Window"},
               {"size", {1, 0, 1}},
               {"transformSpawnLocation", "Stand/Drop"},
               {"_foodChosen", {12, 12, 12, 12}}}}},
            {"children", children}};
}

// Loads one stand and one player, then runs a frame so that the rider has drawn an order before a
// test begins. Tests that need a known order overwrite the drawn one through order().
struct Rider : ::testing::Test {
    void SetUp() override {
        staff_fixture::registerStaff(t.registry);
        // The food places are set before the load because the order is drawn on the first frame
        // and depends on them.
        setFoodPlaces(t.prefs, false, false, false, false, false);
        t.world().loadSceneNow(engine::SceneFile::parse(
            scene(json::array({player(), stand()}), cashTemplates(200)), "Fixture"));
        t.frames(1, 0.02);
        rider = t.world().find("Stand")->get<MotoboyScript>();
        playerObject = t.world().find("Player");
        plates = playerObject->get<SurgirPratosScript>();
    }
    /// An order of these plate codes, as choosePlate would leave it.
    void order(std::vector<int> codes, int money) {
        // Resets the four slots first, so nothing of the drawn order remains behind a shorter one.
        // Pass one to four codes, as there are four slots.
        rider->_foodChosen = {12, 12, 12, 12};
        for (std::size_t i = 0; i < codes.size(); ++i) rider->_foodChosen[i] = codes[i];
        // Holds the index of the last balloon, not the count: two codes give 1. Loops over an
        // order therefore run up to and including this value.
        rider->_amountOfBaloes = static_cast<int>(codes.size()) - 1;
        rider->_amountOfMoney = money;
    }
    // Makes one fresh entry into the zone. The frame spent far away lets the stand see the player
    // leave, and the plate is taken there so that it is already in the hands on arrival. Without
    // the first move, a player already at the stand would not enter again.
    void enterWith(int plate) {
        playerObject->setPosition({-40, 0, -40});
        t.frames(1, 0.02);
        plates->grabPlate(plate);
        playerObject->setPosition({0, 0, 0});
        t.frames(1, 0.02);
    }
    // Adding 0.5 rounds to the nearest step, so a quotient that falls just under a whole number
    // does not lose one: 56.5 seconds gives 1130 steps of 0.05.
    void run(double seconds) { t.frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

    testing_support::TestWorld t;
    MotoboyScript* rider = nullptr;
    engine::SceneObject* playerObject = nullptr;
    SurgirPratosScript* plates = nullptr;
};

TEST_F(Rider, WithNoStationOpenEveryBalloonAsksForTheBasicDish) {
    EXPECT_TRUE(rider->foodChosen);
    EXPECT_TRUE(rider->parado);
    // The number of foods is random, so the test accepts one to four and derives the rest from it.
    // The bounds are asserted because the loop below indexes the four slots.
    const int foods = rider->_amountOfBaloes + 1;
    ASSERT_GE(foods, 1);
    ASSERT_LE(foods, 4);
    for (int i = 0; i < foods; ++i) {
        EXPECT_EQ(rider->_foodChosen[i], 1);
        EXPECT_TRUE(t.world().find(("Stand/B" + std::to_string(i)).c_str()))
            << "balloon " << i << " shown";
    }
    // The basic dish pays 3 pieces, so an order of three balloons is worth 9.
    EXPECT_EQ(rider->_amountOfMoney, 3 * foods);
    EXPECT_TRUE(t.logged("Escolheu comidas"));
}

// The second room's foods join his orders once their stations are bought, and not while their
// keys are missing (before the second room's signs first show); each pays one piece more than
// its table's bill. Each start draws one order.
TEST(RiderOrders, TakeTheSecondRoomsFoodsOnlyOnceTheirStationsAreBought) {
    // Pay by plate code. An order of 1 and 7 must come to 3 + 15 = 18. A code outside this table
    // makes at() throw, which fails the test.
    const std::map<int, int> pay{{1, 3}, {7, 15}, {8, 13}};
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "stations bought" : "keys missing");
        std::set<int> ordered;
        // Each seed gets its own world, so neither preferences nor an earlier order carry over.
        // Forty draws give each allowed food ample chance to turn up, which the comparison of
        // whole sets below needs.
        for (int seed = 1; seed <= 40; ++seed) {
            testing_support::TestWorld t;
            // Reseeding has to precede the load and the first frame, because that is when the
            // order is drawn.
            t.random.reseed(static_cast<unsigned>(seed));
            staff_fixture::registerStaff(t.registry);
            setFoodPlaces(t.prefs, false, false, false, false, false);
            if (bought)
                for (const char* station : {"lamen", "milkshake"}) t.prefs.setInt(station, 0);
            t.world().loadSceneNow(engine::SceneFile::parse(
                scene(json::array({player(), stand()}), cashTemplates(200)), "Fixture"));
            t.frames(1, 0.02);
            const auto* rider = t.world().find("Stand")->get<MotoboyScript>();
            int money = 0;
            for (int i = 0; i <= rider->_amountOfBaloes; ++i) {
                ordered.insert(rider->_foodChosen[i]);
                money += pay.at(rider->_foodChosen[i]);
            }
            EXPECT_EQ(rider->_amountOfMoney, money);
        }
        // Equality checks both directions: no food outside the set was ordered, and each food in
        // it was ordered at least once.
        EXPECT_EQ(ordered, (bought ? std::set<int>{1, 7, 8} : std::set<int>{1}));
    }
}

TEST_F(Rider, EachEntryHandsOverOnePlateAndTheFirstMatchingBalloonIsCleared) {
    // Two equal codes show that one plate clears one balloon, the lower index first.
    order({3, 3}, 10);
    enterWith(5);
    EXPECT_EQ(plates->_numberPlateOn, 5) << "a plate not in the order stays in the hands";
    enterWith(3);
    EXPECT_EQ(rider->_foodChosen[0], MotoboyScript::kDelivered);
    EXPECT_EQ(rider->_foodChosen[1], 3);
    // A second matching plate is taken without leaving the zone. The five frames must change
    // nothing, because the hand-over hangs on entering.
    plates->grabPlate(3);
    t.frames(5, 0.02);
    EXPECT_EQ(rider->_foodChosen[1], 3) << "staying inside hands over nothing more";
    // Leaving and coming back delivers the last plate, and the completed order sends the rider
    // off.
    enterWith(3);
    EXPECT_TRUE(rider->goToTravel);
    EXPECT_FALSE(rider->foodChosen);
    EXPECT_TRUE(t.logged("Foi viajar"));
}

TEST_F(Rider, TheTripTakesSixtySecondsAndSpreadsThePayOverTheDropBox) {
    // The pay is 6 + 7 = 13 pieces, which is the number of drops expected further down.
    order({4, 6}, 6 + 7);
    enterWith(4);
    enterWith(6);
    playerObject->setPosition({-40, 0, -40});
    // Checkpoints at about 1, 57.5 and 60.5 seconds: on the way out, on the way back, and home
    // again. The last lies half a second past the sixty, leaving room for the short frames of
    // enterWith.
    run(1);
    EXPECT_TRUE(rider->indo);
    EXPECT_TRUE(rider->_motoboyAnimator->getBool("Indo"));
    run(56.5);
    EXPECT_TRUE(rider->voltando);
    run(3);
    EXPECT_TRUE(rider->parado);
    EXPECT_FALSE(rider->goToTravel);
    EXPECT_FLOAT_EQ(rider->_motoboySlider->value, 0);
    std::vector<glm::vec3> drops;
    for (auto* object : t.world().objects())
        if (object->name() == "Cash") drops.push_back(object->position());
    ASSERT_EQ(drops.size(), 13u);
    int apart = 0;
    for (const glm::vec3& at : drops) {
        EXPECT_LE(std::abs(at.x - 3), 0.5f + 1e-4f);  // inside the 1 x 1 box round the drop point
        EXPECT_LE(std::abs(at.z), 0.5f + 1e-4f);
        // Counts the pieces that do not lie exactly where the first one does. A single such piece
        // is enough.
        if (at != drops.front()) ++apart;
    }
    EXPECT_GT(apart, 0) << "the pieces land spread out, not in one blob";
    EXPECT_TRUE(rider->foodChosen) << "and shows the next order";
}

TEST_F(Rider, TheDoubleMoneyFlagAtTheEndOfTheTripPicksTheCash) {
    order({1}, 3);
    enterWith(1);
    playerObject->setPosition({-40, 0, -40});
    run(30);
    // Set halfway, after departure, to show that the flag is read when the pay is dropped. 30 + 31
    // seconds then carry the trip past its end.
    rider->doubleMoney = true;
    run(31);
    // The number of pieces stays at the 3 of the order. The flag changes which prefab is dropped,
    // not how many.
    EXPECT_EQ(countNamed(t.world(), "CashDouble"), 3);
    EXPECT_EQ(countNamed(t.world(), "Cash"), 0);
}

}  // namespace
