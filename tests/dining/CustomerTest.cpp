// Customer visits: spawning, walking to the seat, ordering, patience, the second course, walking
// out; and the door.

#include <functional>
#include <map>
#include <set>

#include "DiningFixture.h"
#include "core/StoredKeys.h"

using namespace dining_fixture;
using testing_support::TestWorld;

namespace {

struct Customers : ::testing::Test {
    // Customers spawn around (-8, 0, 0) and leave by doorAt, so moving that point off the floor
    // makes the exit unreachable. Both components looked up here sit on the same Table object.
    void load(glm::vec3 doorAt = {-8, 0, 2}, float speed = 3) {
        registerDining(t.registry);
        json objects = points({-8, 0, 0}, doorAt);
        objects.push_back(floor());
        objects.push_back(table());
        objects.push_back(player());
        json templates = cashTemplates();
        templates.push_back(customerTemplate(speed));
        t.world().loadSceneNow(engine::SceneFile::parse(scene(objects, templates), "Fixture"));
        slot = t.world().find("Table")->get<ClientScript>();
        general = t.world().find("Table")->get<ClientGeneral>();
        t.frames(1);
    }
    std::string state() const { return slot->stateName(); }
    // Switches the state directly instead of raising an event, so a test can start from whichever
    // state it needs.
    void enter(BaseState* s) { slot->FSMController().ChangeState(s); }
    /// Runs frames of dt until done() holds; the game seconds it took, or -1 after limit seconds.
    double runUntil(const std::function<bool()>& done, double limit, double dt = 0.05) {
        // done() is asked before each frame, so a condition that already holds returns 0 without
        // running one. Callers therefore test for >= 0, not > 0, when they only need to know that
        // it was reached.
        for (double elapsed = 0; elapsed <= limit; elapsed += dt) {
            if (done()) return elapsed;
            t.frames(1, dt);
            EXPECT_LE(countNamed(t.world(), "Customer"), 1) << "one walking figure per slot";
        }
        return -1;
    }
    double runUntilState(const std::string& name, double limit) {
        return runUntil([&] { return state() == name; }, limit);
    }
    // The figure starts hidden, so the lookup has to include hidden objects.
    engine::SceneObject* sitting() { return t.world().findIncludingHidden("Table/Sitting"); }

    TestWorld t;
    ClientScript* slot = nullptr;
    ClientGeneral* general = nullptr;
};

TEST_F(Customers, ACustomerAppearsAfterAPauseWalksToTheSeatAndOrders) {
    // With every place still for sale only food 0 can be ordered, which fixes the picture, the
    // kind and the bill checked at the end.
    setFoodPlaces(t.prefs, false, false, false, false, false);
    load();
    EXPECT_EQ(state(), "ClientGoToTable");
    const float pause = slot->ClientGoTable->_timerToGo;
    EXPECT_GE(pause, 4.0f);
    EXPECT_LE(pause, 10.0f);

    // The limit of 11 s lies just above the longest pause of 10 s, so a customer who never comes
    // gives -1 and fails the comparison.
    const double spawnedAfter = runUntil([&] { return bool(slot->_npcWalkOB); }, 11);
    EXPECT_NEAR(spawnedAfter, pause, 0.06);
    engine::SceneObject* figure = slot->_npcWalkOB.get();
    EXPECT_EQ(figure->parent(), t.world().find("Spawn"));
    // The spawn area is 1 by 1 around the point, so the offset is at most 0.5 on each axis. The
    // extra 0.2 leaves room for a first step: speed 3 over 0.05 s is 0.15.
    const glm::vec3 offset = figure->position() - glm::vec3(-8, 0, 0);
    EXPECT_LE(std::abs(offset.x), 0.5f + 0.2f);
    EXPECT_LE(std::abs(offset.z), 0.5f + 0.2f);
    EXPECT_TRUE(figure->getInChildren<engine::Animator>()->getBool("Walk"));
    EXPECT_FALSE(sitting()->activeSelf());

    ASSERT_GE(runUntilState("ClientCallFood", 10), 0) << "the figure reaches the seat";
    // The figure is hidden by now, but it still exists, so its last position can be compared with
    // the seat.
    EXPECT_LE(glm::distance(figure->position(), t.world().find("Table/Seat")->position()), 0.4f);
    EXPECT_FALSE(figure->activeSelf()) << "the walking figure hides while the customer sits";
    EXPECT_TRUE(sitting()->activeSelf());
    EXPECT_TRUE(general->_spriteRendBalao->sceneObject().activeSelf());
    EXPECT_EQ(general->_spriteRendBalao->picture, "food0");
    EXPECT_EQ(general->_spriteRendEmote->picture, "mood0");
    EXPECT_EQ(general->numberPlate, 0);
    EXPECT_EQ(general->howMuchMoney, 2);
}

TEST_F(Customers, OrdersAreDrawnEvenlyFromTheOpenFoodsWithTheirBills) {
    struct Case {
        const char* what;
        bool barbecue, italian, sushi, dessert, coffee, secondCourse;
        std::set<int> kinds;
    };
    // Food kind to the number of cash pieces it pays when no menu level has been bought.
    const std::map<int, int> bill{{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 3}, {5, 6}};
    load();
    // Kind 0 needs no place to be bought; kinds 1 to 5 follow barbecue, italian, sushi, dessert
    // and coffee in that order. A second course draws from 4 and 5 alone, whatever else is open.
    for (const Case& c : {
             Case{"nothing bought", false, false, false, false, false, false, {0}},
             Case{"everything bought", true, true, true, true, true, false, {0, 1, 2, 3, 4, 5}},
             Case{"barbecue and coffee", true, false, false, false, true, false, {0, 1, 5}},
             Case{"second course, dessert only", true, true, true, true, false, true, {4}},
             Case{"second course, both", false, false, false, true, true, true, {4, 5}},
         }) {
        SCOPED_TRACE(c.what);
        setFoodPlaces(t.prefs, c.barbecue, c.italian, c.sushi, c.dessert, c.coffee);
        std::map<int, int> seen;
        const int trials = 300;
        for (int i = 0; i < trials; ++i) {
            enter(slot->ClientEating.get());  // leaving ordering clears the second-course flag
            // Set after the step through eating, which would clear it, and before ordering is
            // entered, because the food is drawn on entry.
            slot->ClientCallFood->chooseSecondFood = c.secondCourse;
            enter(slot->ClientCallFood.get());
            ++seen[general->numberPlate];
            EXPECT_EQ(general->howMuchMoney, bill.at(general->numberPlate));
        }
        std::set<int> kinds;
        for (auto [kind, count] : seen) {
            kinds.insert(kind);
            // The floor is half of an even share: with six kinds 300 / 6 / 2 = 25 against about 50
            // expected, with three kinds 50 against about 100.
            EXPECT_GT(count, trials / static_cast<int>(c.kinds.size()) / 2)
                << "kind " << kind << " is rare";
        }
        // Comparing whole sets also catches an order for a food that is closed, which the count
        // above would let through.
        EXPECT_EQ(kinds, c.kinds);
    }
}

// A menu level counts once its key reads 0; a level whose sign never showed has no key, and one
// partly paid holds its price: neither adds to the bill.
TEST_F(Customers, EachMenuLevelBoughtAddsOnePieceToItsFoodsBill) {
    load();
    setFoodPlaces(t.prefs, true, true, true, true, true);
    t.prefs.setInt(keys::MenuBurger2, 0);
    t.prefs.setInt(keys::MenuBarbecue2, 300);
    t.prefs.setInt(keys::MenuSushi2, 0);
    t.prefs.setInt(keys::MenuSushi3, 0);
    t.prefs.setInt(keys::MenuCoffee2, 0);
    t.prefs.setInt(keys::MenuCoffee3, 4000);
    // Foods 0 and 5 gain one piece (2 to 3, 6 to 7) and food 3 gains two (5 to 7). Food 1 stays at
    // 3 because its level still holds 300, and the 4000 on the third coffee level adds nothing to
    // food 5.
    const std::map<int, int> bill{{0, 3}, {1, 3}, {2, 4}, {3, 7}, {4, 3}, {5, 7}};
    std::set<int> kinds;
    for (int i = 0; i < 300; ++i) {
        enter(slot->ClientEating.get());
        enter(slot->ClientCallFood.get());
        kinds.insert(general->numberPlate);
        EXPECT_EQ(general->howMuchMoney, bill.at(general->numberPlate))
            << "kind " << general->numberPlate;
    }
    // With about 50 draws expected per kind, each of the six has to turn up, so no bill goes
    // unchecked.
    EXPECT_EQ(kinds.size(), bill.size());
}

TEST_F(Customers, ASecondCourseComesAboutHalfTheTimeOnlyWhenDessertOrCoffeeIsOpen) {
    struct Case {
        const char* what;
        bool dessert, coffee, hadSecondCourse;
        bool expectSome;
    };
    load();
    for (const Case& c : {Case{"nothing open", false, false, false, false},
                          Case{"dessert open", true, false, false, true},
                          Case{"coffee open", false, true, false, true},
                          Case{"already had dessert", true, true, true, false}}) {
        SCOPED_TRACE(c.what);
        setFoodPlaces(t.prefs, true, true, true, c.dessert, c.coffee);
        int secondCourses = 0;
        const int trials = 200;
        for (int i = 0; i < trials; ++i) {
            enter(slot->ClientWaitGetPlate.get());
            // Both flags are set after the state is entered, so nothing done on entry can
            // overwrite them.
            slot->ClientWaitGetPlate->segundaComida = c.hadSecondCourse;
            slot->ClientWaitGetPlate->gotDirtyPlate = true;
            // Updating the current state directly takes exactly one decision per trial, with no
            // frame in which the visit could move further.
            slot->FSMController()._currentState->OnUpdate();
            if (state() == "ClientCallFood") {
                ++secondCourses;
                EXPECT_GE(general->numberPlate, 4) << "a second course is dessert or coffee";
            } else {
                EXPECT_EQ(state(), "ClientGetOut");
            }
            EXPECT_FALSE(slot->ClientWaitGetPlate->gotDirtyPlate) << "reset on leaving";
        }
        if (c.expectSome) {
            // Of 200 trials about 100 are expected, with a spread of about 7, so the limits of 70
            // and 130 lie some four spreads away and chance alone rarely fails the test.
            EXPECT_GT(secondCourses, trials * 35 / 100);
            EXPECT_LT(secondCourses, trials * 65 / 100);
        } else {
            EXPECT_EQ(secondCourses, 0);
        }
    }
}

TEST_F(Customers, AFirstOrderOfDessertNeverLeadsToASecondCourse) {
    setFoodPlaces(t.prefs, false, false, false, true, false);
    load();
    for (int i = 0; i < 100; ++i) {
        enter(slot->ClientCallFood.get());
        // With only dessert open the first order is food 0 or 4; draws of food 0 prove nothing
        // here and are skipped.
        if (general->numberPlate != 4) continue;
        // The visit passes through eating and waiting in their normal order, so what the first
        // order left behind reaches the decision. Repeating it matters because an allowed second
        // course would come only about half the time.
        enter(slot->ClientEating.get());
        enter(slot->ClientWaitGetPlate.get());
        slot->ClientWaitGetPlate->gotDirtyPlate = true;
        slot->FSMController()._currentState->OnUpdate();
        EXPECT_EQ(state(), "ClientGetOut");
    }
}

// A table's second seat, once bought, seats a party of two: the guest orders one more course and
// pays its bill. A seat never shown (no key) or still for sale changes nothing.
TEST_F(Customers, APartyAtABoughtSecondSeatOrdersAndPaysOneMoreCourse) {
    struct Case {
        const char* what;
        int seatKey;  // -1: no key stored
        int courses;
    };
    // Dessert and coffee stay closed, so an extra course can come only from the guest.
    setFoodPlaces(t.prefs, true, false, false, false, false);  // no second course
    load();
    engine::SceneObject* guest = t.world().findIncludingHidden("Table/Guest");
    for (const Case& c : {Case{"seat never shown", -1, 1}, Case{"seat for sale", 300, 1},
                          Case{"seat bought", 0, 2}}) {
        SCOPED_TRACE(c.what);
        if (c.seatKey < 0) {
            t.prefs.deleteKey("table_seat2");
        } else {
            // The key is changed before the wait for the previous party to leave, so it is in
            // place when the next one sits down.
            t.prefs.setInt("table_seat2", c.seatKey);
        }
        // For the first case the slot is in this state already and the wait returns 0. For the
        // later ones 14 s covers the 12 s a leaving party may take.
        ASSERT_GE(runUntilState("ClientGoToTable", 14), 0) << "the last party has gone";
        // 20 s covers the longest pause of 10 s and the walk to the seat.
        ASSERT_GE(runUntilState("ClientCallFood", 20), 0);
        EXPECT_EQ(guest->activeSelf(), c.courses == 2) << "the guest sits with the customer";
        int courses = 0, pieces = 0;
        // One turn is one course: the bill is read while the order stands, the food is served, and
        // collecting the plate plus one frame leads either to the next order or to the exit.
        while (state() == "ClientCallFood") {
            ++courses;
            pieces += general->howMuchMoney;
            slot->foodServed();
            ASSERT_GE(runUntilState("ClientWaitToGetPlate", 11), 0);
            slot->plateCollected();
            t.frames(1);
        }
        EXPECT_EQ(state(), "ClientGetOut");
        EXPECT_EQ(courses, c.courses);
        // The cheapest bill is 2 pieces, so two courses have to add up to at least 4.
        EXPECT_GE(pieces, 2 * c.courses) << "each course pays its own bill";
        EXPECT_FALSE(guest->activeSelf()) << "the party leaves together";
        // The count of guest courses has to be back at 0, or the next party would start with one
        // left over.
        EXPECT_EQ(slot->guestCourses, 0);
    }
}

TEST_F(Customers, ACustomerWhoseDirtyPlateWaitsNeverLosesPatience) {
    load();
    ASSERT_GE(runUntilState("ClientCallFood", 20), 0);
    enter(slot->ClientEating.get());
    enter(slot->ClientWaitGetPlate.get());
    // The condition describes the failure, so -1, meaning that it never held, is the wanted
    // result. 300 s is well beyond the three steps of at most 60 s in which an ordering customer
    // gives up.
    EXPECT_EQ(
        runUntil([&] { return general->numberEmotion != 0 || state() != "ClientWaitToGetPlate"; },
                 300, 0.25),
        -1);
}

TEST_F(Customers, MoodDropsEveryFortyFiveToSixtySecondsOfOrderingAndPatienceEndsAfterTheLastFace) {
    setFoodPlaces(t.prefs, false, false, false, false, false);
    load();
    ASSERT_GE(runUntilState("ClientCallFood", 20), 0);

    // Each entry into ordering draws the mood timer again.
    t.frames(60, 0.5);
    enter(slot->ClientCallFood.get());
    EXPECT_GE(slot->ClientCallFood->_muchTimeToChangeEmote, 45.0f);
    EXPECT_LE(slot->ClientCallFood->_muchTimeToChangeEmote, 60.0f);

    // Faces 1 and 2 follow at 45 to 60 s; the next step ends the visit without a plate or cash.
    for (const char* face : {"mood1", "mood2"}) {
        const double after =
            runUntil([&] { return general->_spriteRendEmote->picture == face; }, 61, 0.1);
        EXPECT_GE(after, 44.9);
        EXPECT_LE(after, 60.1);
    }
    // The same 45 to 60 s follow the last face, and then the visit ends instead of showing another
    // one.
    const double lost = runUntilState("ClientGetOut", 61);
    EXPECT_GE(lost, 44.9);
    // The mood number is reset on the way out, while the balloon keeps the last picture, so the
    // two differ on purpose at this point.
    EXPECT_EQ(general->numberEmotion, 0);
    EXPECT_TRUE(general->_spriteRendBalao->sceneObject().activeSelf()) << "the balloon stays up";
    EXPECT_EQ(general->_spriteRendEmote->picture, "mood2");
    // Waiting until the seat is ready again gives a dirty plate or cash the whole exit to appear
    // before their absence is checked.
    ASSERT_GE(runUntilState("ClientGoToTable", 13), 0);
    EXPECT_FALSE(general->_platesAppear[0]->activeSelf()) << "no dirty plate";
    EXPECT_EQ(countNamed(t.world(), "Cash"), 0) << "no cash";
}

// The events from the figure and the table move the visit on only in the state they belong to.
TEST_F(Customers, EachEventMovesTheVisitOnlyFromItsOwnState) {
    load();
    ASSERT_GE(runUntilState("ClientCallFood", 20), 0);
    // The keys are the names the states report, which differ from the member names in places:
    // ClientGoTable reports "ClientGoToTable".
    const std::map<std::string, BaseState*> states{
        {"ClientGoToTable", slot->ClientGoTable.get()},
        {"ClientCallFood", slot->ClientCallFood.get()},
        {"ClientEating", slot->ClientEating.get()},
        {"ClientWaitToGetPlate", slot->ClientWaitGetPlate.get()},
        {"ClientGetOut", slot->ClientGetOut.get()}};
    const std::map<std::string, std::function<void()>> events{
        {"figureArrived", [&] { slot->figureArrived(); }},
        {"foodServed", [&] { slot->foodServed(); }},
        {"patienceRanOut", [&] { slot->patienceRanOut(); }},
        {"plateCollected", [&] { slot->plateCollected(); }}};
    // (state, event) → the state after it; every pair not listed leaves the state as it was.
    const std::map<std::pair<std::string, std::string>, std::string> moves{
        {{"ClientGoToTable", "figureArrived"}, "ClientCallFood"},
        {{"ClientCallFood", "foodServed"}, "ClientEating"},
        {{"ClientCallFood", "patienceRanOut"}, "ClientGetOut"}};
    // Five states and four events give 20 pairs, of which three change the state.
    for (const auto& [from, entered] : states) {
        for (const auto& [event, raise] : events) {
            SCOPED_TRACE(from + " + " + event);
            // The state is entered anew for every pair, because the event before may have moved
            // the visit on.
            enter(entered);
            raise();
            const auto move = moves.find({from, event});
            // plateCollected is missing from the moves even for the waiting state: it only sets a
            // flag, and the state changes at its next update, which does not run here.
            EXPECT_EQ(state(), move == moves.end() ? from : move->second);
            const bool collected = from == "ClientWaitToGetPlate" && event == "plateCollected";
            EXPECT_EQ(slot->ClientWaitGetPlate->gotDirtyPlate, collected)
                << "the plate counts as taken only while waited for";
            // A collected plate stops the waiting at once, although the state is still the same
            // until that update.
            EXPECT_EQ(slot->awaitsCollection(), from == "ClientWaitToGetPlate" && !collected);
        }
    }
}

TEST_F(Customers, ALeavingCustomerWalksToTheDoorAndTheSeatPreparesTheNext) {
    load({-8, 0, 2});
    ASSERT_GE(runUntilState("ClientCallFood", 20), 0);
    engine::SceneObject* figure = slot->_npcWalkOB.get();
    enter(slot->ClientGetOut.get());
    EXPECT_TRUE(figure->activeSelf()) << "shown again for the walk out";
    EXPECT_FALSE(sitting()->activeSelf());
    // From the seat to the door point is about 7.1 units, some 2.4 s at speed 3, so finishing
    // under 11.5 s shows that arrival ended the visit and not the 12 s limit.
    const double out = runUntilState("ClientGoToTable", 13);
    EXPECT_GT(out, 0);
    EXPECT_LT(out, 11.5) << "it reached the door before its 12 s ran out";
    t.frames(1);
    EXPECT_EQ(countNamed(t.world(), "Customer"), 0);
}

TEST_F(Customers, ABlockedCustomerIsRemovedAfterTwelveSecondsAndTheNextComesFourToTenSecondsLater) {
    load({-40, 0, 0});  // off the floor: the door point cannot be reached
    ASSERT_GE(runUntilState("ClientCallFood", 20), 0);
    enter(slot->ClientGetOut.get());
    const double removed = runUntilState("ClientGoToTable", 14);
    // The door is out of reach, so only the time limit can end the visit; 0.06 allows for one
    // frame of 0.05 s.
    EXPECT_NEAR(removed, 12.0, 0.06);
    t.frames(1);
    EXPECT_EQ(countNamed(t.world(), "Customer"), 0) << "it vanished where it stood";
    const double next = runUntil([&] { return bool(slot->_npcWalkOB); }, 11);
    // The frame run before this measurement has already used a little of the pause, which the 0.1
    // makes up for.
    EXPECT_GE(next, 4.0 - 0.1);
    EXPECT_LE(next, 10.0);
}

// Uses no fixture class, since neither a table nor customers are needed. The stranger has the same
// kind of moving capsule as the player but no Player tag, so the tag is the difference being
// tested.
TEST(Door, OpensForThePlayerOnlyAndClosesWhenThePlayerLeaves) {
    TestWorld t;
    registerDining(t.registry);
    json objects = json::array(
        {player(),
         {{"name", "Door"},
          {"components",
           {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}},
            {{"type", "OpenDoorScript"}, {"_animDoor", "Door/Leaf"}}}},
          {"children",
           {{{"name", "Leaf"}, {"components", {{{"type", "Animator"}, {"controller", "door"}}}}}}}},
         {{"name", "Stranger"},
          {"position", {20, 0, 0}},
          {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}}}}}});
    t.world().loadSceneNow(engine::SceneFile::parse(scene(objects), "Fixture"));
    t.frames(1, 0.02);
    auto* leaf = t.world().find("Door/Leaf")->get<engine::Animator>();

    // The door stands at the origin with a zone 2 wide and deep, so this puts the stranger in its
    // middle, where he stays to the end of the test.
    t.world().find("Stranger")->setPosition({0, 0, 0});
    t.frames(2, 0.02);
    EXPECT_FALSE(leaf->getBool("Open")) << "customers and others do not open the door";
    EXPECT_FALSE(soundPlaying(t.world(), "DoorSound"));

    t.world().find("Player")->setPosition({0, 0, 0});
    t.frames(2, 0.02);
    EXPECT_TRUE(leaf->getBool("Open"));
    EXPECT_TRUE(soundPlaying(t.world(), "DoorSound"));

    // The stranger is still in the zone, so the door has to close on the player's leaving alone
    // and not wait for the zone to be empty.
    t.world().find("Player")->setPosition({-40, 0, -40});
    t.frames(2, 0.02);
    EXPECT_FALSE(leaf->getBool("Open"));
}

}  // namespace
