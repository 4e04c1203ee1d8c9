// The table's service point: serving the ordered food, collecting the dirty plate, paying the bill.

#include "DiningFixture.h"

using namespace dining_fixture;
using testing_support::TestWorld;

namespace {

// Brings a customer to the point of ordering, then moves the player in and out of the table's
// zone. The setup is a method rather than the constructor because it takes the plate capacity and
// uses a fatal assertion, which needs a function returning void. Each test calls load() first;
// until then the pointers are null.
struct TableService : ::testing::Test {
    void load(int capacity = 3) {
        registerDining(t.registry);
        setFoodPlaces(t.prefs, false, false, false, false,
                      false);  // every order is kind 0, 2 pieces
        json objects = points({-6, 0, 0}, {-6, 0, 1});
        objects.push_back(floor());
        objects.push_back(table());
        objects.push_back(player(capacity));
        json templates = cashTemplates();
        templates.push_back(customerTemplate());
        t.world().loadSceneNow(engine::SceneFile::parse(scene(objects, templates), "Fixture"));
        slot = t.world().find("Table")->get<ClientScript>();
        general = t.world().find("Table")->get<ClientGeneral>();
        playerObject = t.world().find("Player");
        plates = playerObject->get<SurgirPratosScript>();
        t.frames(1);
        // Up to 600 frames of 0.05 s, 30 s of game time, for the customer to arrive, walk to the
        // seat and order.
        for (int i = 0; i < 600 && state() != "ClientCallFood"; ++i) t.frames(1, 0.05);
        ASSERT_EQ(state(), "ClientCallFood");
        // A static flag, cleared after the customer is seated so that a later true comes from the
        // step under test.
        TutorialRequest::canAnim = false;
    }
    std::string state() const { return slot->stateName(); }
    // Inside the table's zone, clear of the cash drop box.
    void standAtTable(int steps = 1) {
        playerObject->setPosition({-0.3, 0, 1.2});
        t.frames(steps, 0.02);
    }
    void walkAway() {
        playerObject->setPosition({-40, 0, -40});
        t.frames(1, 0.02);
    }
    // Waits at most 30 s of game time. The assertion fails both when the customer is still eating
    // and when the state has moved on past waiting, so the player should be away from the table
    // meanwhile.
    void finishEating() {
        for (int i = 0; i < 600 && state() == "ClientEating"; ++i) t.frames(1, 0.05);
        ASSERT_EQ(state(), "ClientWaitToGetPlate");
    }
    // Index 0 is the dirty plate and index 2 the burger, so these indices are not the hand codes,
    // where the burger is 1.
    bool plateShown(int index) const { return general->_platesAppear[index]->activeSelf(); }

    TestWorld t;
    ClientScript* slot = nullptr;
    ClientGeneral* general = nullptr;
    engine::SceneObject* playerObject = nullptr;
    SurgirPratosScript* plates = nullptr;
};

TEST_F(TableService, TheWrongFoodIsIgnoredAndTheRightOneIsServedAtOnce) {
    load();
    // The order is kind 0, which is answered by hand code 1; code 3 is a different food.
    plates->grabPlate(3);
    standAtTable(3);
    EXPECT_EQ(state(), "ClientCallFood");
    EXPECT_EQ(plates->_numberPlateOn, 3);
    EXPECT_EQ(t.prefs.getInt("arrow1"), 0);
    EXPECT_FALSE(soundPlaying(t.world(), "ServeFoodSound"));

    walkAway();
    // Replaces the food in the hands while outside the zone, so the next entry already carries the
    // right plate.
    plates->grabPlate(1);
    standAtTable();
    EXPECT_EQ(state(), "ClientEating");
    EXPECT_EQ(plates->_numberPlateOn, 999);
    EXPECT_TRUE(plateShown(2)) << "the burger is on the table";
    EXPECT_TRUE(soundPlaying(t.world(), "ServeFoodSound"));
    EXPECT_FALSE(general->_spriteRendBalao->sceneObject().activeSelf());
    EXPECT_EQ(t.prefs.getInt("arrow1"), 1);
    EXPECT_TRUE(TutorialRequest::canAnim);
}

TEST_F(TableService, AServeAfterTheTutorialStepLeavesTheFlagAlone) {
    load();
    t.prefs.setInt("arrow1", 1);
    plates->grabPlate(1);
    standAtTable();
    EXPECT_EQ(state(), "ClientEating");
    EXPECT_FALSE(TutorialRequest::canAnim);
}

TEST_F(TableService, CollectingTheDirtyPlatePaysTheBillAndTheCustomerLeaves) {
    load();
    plates->grabPlate(1);
    standAtTable();
    walkAway();
    finishEating();
    EXPECT_TRUE(plateShown(0)) << "the dirty plate is shown";
    EXPECT_FALSE(plateShown(2));

    // Any food will do here: collecting needs hands that are empty or already hold dirty plates.
    plates->grabPlate(2);
    standAtTable(3);
    EXPECT_EQ(state(), "ClientWaitToGetPlate") << "food in the hands collects nothing";
    EXPECT_EQ(countNamed(t.world(), "Cash"), 0);

    walkAway();
    plates->grabNothing();
    standAtTable();
    EXPECT_EQ(plates->_numberPlateOn, 0);
    // The index of the top dirty plate, so 0 means one plate is held.
    EXPECT_EQ(plates->numberDirtyPlateOn, 0);
    EXPECT_FALSE(plateShown(0));
    EXPECT_EQ(t.prefs.getInt("arrow2"), 1);
    EXPECT_TRUE(TutorialRequest::canAnim);
    std::vector<glm::vec3> drops;
    for (auto* object : t.world().objects())
        if (object->name() == "Cash") drops.push_back(object->position());
    ASSERT_EQ(drops.size(), 2u) << "a bill of 2 pieces";
    // The random offset is drawn once for a bill, not once for each piece; it is at most 0.3 in x
    // and z from the drop point.
    EXPECT_EQ(drops[0], drops[1]) << "all pieces land at one point";
    const glm::vec3 offset = drops[0] - t.world().find("Table/Drop")->position();
    EXPECT_LE(std::abs(offset.x), 0.3f);
    EXPECT_LE(std::abs(offset.z), 0.3f);
    EXPECT_EQ(state(), "ClientGetOut") << "with no dessert or coffee open, the customer leaves";
}

TEST_F(TableService, ALongFrameCollectsTheDirtyPlateAndPaysTheBillOnce) {
    load();
    plates->grabPlate(1);
    standAtTable();
    walkAway();
    finishEating();
    plates->grabNothing();
    playerObject->setPosition({-0.3, 0, 1.2});
    // Each of the five steps finds the player in the zone while the customer still waits, so a
    // collection not limited to once would stack further plates and pay 2 pieces for each.
    t.frames(1, 0.1);  // five physics steps before the customer's own step
    EXPECT_EQ(plates->numberDirtyPlateOn, 0) << "one dirty plate in the hands";
    EXPECT_EQ(countNamed(t.world(), "Cash"), 2) << "one bill of 2 pieces";
}

TEST_F(TableService, AFullDirtyStackShowsTheIndicatorAndChangesNothingElse) {
    load(2);
    plates->grabPlate(1);
    standAtTable();
    walkAway();
    finishEating();
    // Filled directly, not from the table: two plates reach the capacity of 2, top index 1.
    plates->grabDirtyPlates();
    plates->grabDirtyPlates();
    standAtTable(3);
    EXPECT_TRUE(plates->_maxOb->activeSelf());
    EXPECT_EQ(plates->numberDirtyPlateOn, 1);
    EXPECT_EQ(countNamed(t.world(), "Cash"), 0);
    EXPECT_EQ(t.prefs.getInt("arrow2"), 0);
    EXPECT_TRUE(plateShown(0));
    // Gives the customer's own step the chance to react, which shows that the refused collection
    // did not release it.
    t.frames(3);
    EXPECT_EQ(state(), "ClientWaitToGetPlate");
}

TEST_F(TableService, DoubleMoneyChangesTheKindOfPieceNotTheirNumber) {
    load();
    // Sets the bill by hand and pays it without a visit. Three double pieces are worth 3 x 10 = 30
    // instead of 3 x 5 = 15, so doubling the count as well would pay four times the bill.
    general->howMuchMoney = 3;
    general->doubleMoney = true;
    general->sendMoney();
    EXPECT_EQ(countNamed(t.world(), "CashDouble"), 3);
    EXPECT_EQ(countNamed(t.world(), "Cash"), 0);
}

TEST_F(TableService, AboutOneBillInTwentyAlsoDropsASuitcaseOneUnitAboveTheDropBox) {
    load();
    // A bill of no pieces still draws for the suitcase, which keeps the world free of thousands of
    // cash objects.
    general->howMuchMoney = 0;
    const int bills = 2000;
    for (int i = 0; i < bills; ++i) general->sendMoney();
    const glm::vec3 centre = t.world().find("Table/Drop")->position();
    int suitcases = 0;
    for (auto* object : t.world().objects()) {
        if (object->name() != "Suitcase") continue;
        ++suitcases;
        const glm::vec3 offset = object->position() - centre;
        EXPECT_FLOAT_EQ(offset.y, 1.0f);
        EXPECT_LE(std::abs(offset.x), 0.3f);
        EXPECT_LE(std::abs(offset.z), 0.3f);
    }
    // 2000 / 20 gives 100 expected suitcases, and the bounds are 60 and 140. That is about four
    // standard deviations to either side, so chance alone rarely fails the test. The division
    // comes first and is exact for 2000; another number of bills should stay a multiple of 20.
    EXPECT_GT(suitcases, bills / 20 * 6 / 10);
    EXPECT_LT(suitcases, bills / 20 * 14 / 10);
}

}  // namespace
