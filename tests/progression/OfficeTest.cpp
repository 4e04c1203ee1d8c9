// The office: hires restored at start in a fixed order, the prices and the refusals, the free
// dishwasher, the exclamation mark and the store panel that holds the player still.

#include "ProgressionFixture.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "platform/Animation.h"
#include "progression/EscritorioScript.h"
#include "staff/CallPlateGarcom.h"
#include "staff/CallWashDishes.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

using namespace progression_fixture;
using testing_support::TestWorld;

namespace {

// The products by number: the first room's six, then the second room's waiter and dishwasher.
const char* const kAgents[] = {"Dishes1",  "Dishes2",  "Waiter1", "Waiter2",
                               "Cashier1", "Courier1", "Waiter3", "Dishes3"};
// Entry n is the component type given to kAgents[n]. officeObjects reads both tables with the same
// index, so a product added to one needs its entry at the same place in the other.
const char* const kAgentTypes[] = {"NPCWashDishes", "NPCWashDishes", "WaiterScript",
                                   "WaiterScript",  "CashierScript", "CourierScript",
                                   "WaiterScript",  "NPCWashDishes"};
// These paths point into the hidden Store panel and match the "Card" + n names built in
// officeObjects. The office receives the same list as its buttons and as its price texts, because
// each card carries both a Button and a Label.
const char* const kButtons[] = {"Store/Card0", "Store/Card1", "Store/Card2", "Store/Card3",
                                "Store/Card4", "Store/Card5", "Store/Card6", "Store/Card7"};
// Indexed by product number. Product 0 costs 0 and its card shows "Free with an ad" in place of a
// figure, while product 2 shows its price, "400".
constexpr int kPrices[] = {0, 900, 400, 1500, 1200, 1300, 2500, 2000};
// Bounds the loops over the product tables, so it has to equal their length. It is also the first
// number past the last product, which OtherProductNumbersDoNothing uses.
constexpr int kProducts = 8;

// The first four products name no agent here: the office's _dishesNPC and _waiterNPC do.
json hires() {
    // Each product gets an entry, even an empty one, because the lines that follow reach into the
    // list by product number.
    json list = json::array();
    for (int n = 0; n < kProducts; ++n)
        list.push_back(n < 4 ? json::object() : json{{"agent", kAgents[n]}});
    // The second dishwasher's and waiter's refusal pictures come from _spritesCantDo.
    list[1].update({{"needs", "pia0"}, {"needsText", "comprarlavapratoserro"}});
    // "needs" names a place that blocks the hire while an amount is stored for it. With 450 stored
    // for the sushi place product 3 is refused; with 0 stored, or no key at all, it is hired.
    list[3].update({{"needs", "sushi"}, {"needsText", "comprargarcomerro"}});
    // The courier brings its own picture, since _spritesCantDo holds two entries and those serve
    // the dishwasher and the waiter.
    list[5].update({{"needs", "motoboy"},
                    {"needsText", "comprarentregadorerro"},
                    {"needsPicture", "food_burger"}});
    // "offeredWith" treats a missing key the other way round from "needs": without a stored
    // "room2" these two stay locked, whereas a place under "needs" that was never stored does not
    // stop a hire.
    for (int n : {6, 7})
        list[n].update({{"offeredWith", "room2"}, {"offeredText", "ui_place_room2"}});
    return list;
}

// Builds the scene as data. The office refers to the other objects by name, so each name in its
// component must match an object in the list, and renaming one means changing both ends.
json officeObjects() {
    // The trigger is 2 by 2 on the ground and has no position of its own here. walkIn enters it at
    // the origin, so whatever must stay out of it has to start well away, as the agents at -20, 20
    // and the Visitor at 30, 30 do.
    json office = {{"name", "Office"},
                   {"components",
                    {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}},
                     {{"type", "EscritorioScript"},
                      {"_buyProductsPanel", "Store"},
                      {"_hires", hires()},
                      {"_dishesNPC", {kAgents[0], kAgents[1]}},
                      {"_waiterNPC", {kAgents[2], kAgents[3]}},
                      {"_spritesCantDo", {"place_sink", "food_sushi"}},
                      {"_precosNPC", kPrices},
                      {"_storeBTN", kButtons},
                      {"_priceTexts", kButtons},
                      {"_callDishes", "CallWashDishes"},
                      {"_callGarcom", "CallPlateGarcom"},
                      {"adsMan", "AdsManager"},
                      {"_panelCantDo", "CantDo"},
                      {"_cantDoText", "CantDo"},
                      {"_cantDoImage", "CantDo"},
                      {"_spriteExclamation", "Mark"}}}}};
    json cards = json::array();
    for (int n = 0; n < kProducts; ++n)
        cards.push_back({{"name", "Card" + std::to_string(n)},
                         {"components", {{{"type", "Button"}}, {{"type", "Label"}}}}});
    json objects = broker();
    objects.push_back(office);
    // The panel starts hidden, which hides its cards too. Tests therefore look cards up with
    // findIncludingHidden, and can read their labels and buttons without opening the store.
    objects.push_back({{"name", "Store"}, {"active", false}, {"children", cards}});
    // One object holds both the Label and the Image, which is why _panelCantDo, _cantDoText and
    // _cantDoImage can all carry the same name.
    objects.push_back({{"name", "CantDo"},
                       {"active", false},
                       {"components", {{{"type", "Label"}}, {{"type", "Image"}}}}});
    objects.push_back({{"name", "Mark"}, {"active", false}});
    objects.push_back({{"name", "CallWashDishes"}, {"components", {{{"type", "CallWashDishes"}}}}});
    objects.push_back(
        {{"name", "CallPlateGarcom"}, {"components", {{{"type", "CallPlateGarcom"}}}}});
    // Agents start inactive, so an agent that is shown later must have been switched on by a hire
    // or by the restoring of one.
    for (int n = 0; n < kProducts; ++n)
        objects.push_back({{"name", kAgents[n]},
                           {"active", false},
                           {"position", {-20, 0, 20}},
                           {"components", {{{"type", kAgentTypes[n]}}}}});
    // Someone who is not the player, to walk through the office.
    objects.push_back(
        {{"name", "Visitor"},
         {"position", {30, 0, 30}},
         {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}}}}});
    return objects;
}

// One launch of the office scene on a store that lives across launches.
struct Launch {
    // Values that the start is meant to read must be in t.prefs before a Launch is made: the
    // constructor loads the scene and runs a frame at once, and the stored hires are restored by
    // the time it returns.
    explicit Launch(TestWorld& t) : t(t) {
        load(t, officeObjects());
        t.frames(1, 0.02);
    }
    EscritorioScript& office() { return *t.world().find("Office")->get<EscritorioScript>(); }
    // Asks for activity in the whole hierarchy, so an object that is itself active but sits under
    // a hidden parent counts as not shown.
    bool shown(const char* path) {
        return t.world().findIncludingHidden(path)->activeInHierarchy();
    }
    engine::Button& button(int product) {
        return *t.world().findIncludingHidden(kButtons[product])->get<engine::Button>();
    }
    // Gives the agents' names in queue order. An empty slot becomes "-", so a hole in the queue
    // shows up as a failed comparison instead of a null access.
    std::vector<std::string> dishesQueue() {
        std::vector<std::string> names;
        for (auto& agent : t.world().find("CallWashDishes")->get<CallWashDishes>()->npcsDishes)
            names.push_back(agent ? agent->sceneObject().name() : "-");
        return names;
    }
    std::vector<std::string> waiterQueue() {
        std::vector<std::string> names;
        for (auto& agent : t.world().find("CallPlateGarcom")->get<CallPlateGarcom>()->npcsWaiter)
            names.push_back(agent ? agent->sceneObject().name() : "-");
        return names;
    }
    int balance() const { return DinheirosScript::balance(t.prefs); }
    // Sets the position directly to the middle of the trigger, then runs two frames so that the
    // entry is reported before the test looks at the result.
    void walkIn(const char* who) {
        t.world().find(who)->setPosition({0, 0, 0});
        t.frames(2, 0.02);
    }
    // Needed before a second walkIn of the same person: someone still standing inside the trigger
    // makes no new entry. The spot differs from the Visitor's start at 30, 30.
    void walkOut(const char* who) {
        t.world().find(who)->setPosition({30, 0, -30});
        t.frames(2, 0.02);
    }
    // Held by reference, so the TestWorld must be declared before the Launch and outlive it. The
    // tests play a restart with a second TestWorld that receives the first one's stored values.
    TestWorld& t;
};

using Names = std::vector<std::string>;

TEST(Office, FirstStartShowsTheMarkAndNoStaff) {
    TestWorld t;
    Launch launch(t);
    EXPECT_TRUE(launch.shown("Mark"));
    EXPECT_EQ(t.prefs.getInt(keys::ExclamationPoint), 0);
    // A value of 0 looks the same as a missing key when read with getInt. This check shows that
    // the first start really stores the mark's state.
    EXPECT_TRUE(t.prefs.hasKey(keys::ExclamationPoint));
    for (int n = 0; n < 4; ++n) {
        EXPECT_FALSE(launch.shown(kAgents[n])) << kAgents[n];
        EXPECT_TRUE(launch.button(n).interactable) << kAgents[n];
    }
    EXPECT_TRUE(launch.dishesQueue().empty());
    EXPECT_TRUE(launch.waiterQueue().empty());
    // The cards say what each hire costs.
    EXPECT_EQ(t.world().findIncludingHidden(kButtons[2])->get<engine::Label>()->text, "400");
    EXPECT_EQ(t.world().findIncludingHidden(kButtons[0])->get<engine::Label>()->text,
              "Free with an ad");
}

TEST(Office, RestoresExactlyTheStoredOnesDishwashersFirstInNumberOrder) {
    TestWorld t;
    t.prefs.setInt(keys::ExclamationPoint, 1);
    // The keys are written in reverse number order, so the order expected in the queues cannot
    // come from the order of storing.
    t.prefs.setInt(keys::Waiter2, 1);
    t.prefs.setInt(keys::Waiter1, 2);  // only exactly 1 counts as hired
    t.prefs.setInt(keys::Dishes2, 1);
    t.prefs.setInt(keys::Dishes1, 1);
    Launch launch(t);
    EXPECT_FALSE(launch.shown("Mark"));
    EXPECT_EQ(launch.dishesQueue(), (Names{"Dishes1", "Dishes2"}));
    EXPECT_EQ(launch.waiterQueue(), (Names{"Waiter2"}));
    // Indexed like kAgents. Entry 2 is false because Waiter1 holds 2, and so its card must still
    // be for sale while the other three are greyed.
    const bool hired[] = {true, true, false, true};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(launch.shown(kAgents[n]), hired[n]) << kAgents[n];
        EXPECT_EQ(launch.button(n).interactable, !hired[n]) << kAgents[n];
    }
}

TEST(Office, HiringOrderHoldsForTheRunAndTheRestartRestoresNumberOrder) {
    TestWorld t;
    t.prefs.setInt(keys::Dinheiro, 5000);
    {
        Launch launch(t);
        // The higher number is bought first in each pair, so the queues of this run read 2, 1 and
        // differ from the number order that the restart must give.
        launch.office().buyProduct(1);
        launch.office().buyProduct(0);
        launch.office().buyProduct(3);
        launch.office().buyProduct(2);
        EXPECT_EQ(launch.dishesQueue(), (Names{"Dishes2", "Dishes1"}));
        EXPECT_EQ(launch.waiterQueue(), (Names{"Waiter2", "Waiter1"}));
        // The first dishwasher takes no money, so three prices are subtracted: 5000 - 900 - 1500 -
        // 400 leaves 2200.
        EXPECT_EQ(launch.balance(), 5000 - 900 - 1500 - 400);
        EXPECT_TRUE(soundPlaying(t.world(), "BuyPackSound"));
        for (int n = 0; n < 4; ++n) EXPECT_FALSE(launch.button(n).interactable);
        EXPECT_EQ(t.world().findIncludingHidden(kButtons[2])->get<engine::Label>()->text, "Hired");
    }
    TestWorld again;
    // Only the stored values cross over. The order of hiring is not among what the start goes by,
    // so the queues come back in number order.
    again.prefs.values = t.prefs.values;
    Launch relaunch(again);
    EXPECT_EQ(relaunch.dishesQueue(), (Names{"Dishes1", "Dishes2"}));
    EXPECT_EQ(relaunch.waiterQueue(), (Names{"Waiter1", "Waiter2"}));
}

TEST(Office, APriceMustLeaveTheBalanceAboveZero) {
    struct Case {
        int product, balance;
        bool hired;
    };
    // Each product is tried with exactly its price and with one coin more. The comparison is
    // strict: 400 coins do not buy the waiter at 400, 401 do.
    for (Case c : {Case{2, 400, false}, Case{2, 401, true}, Case{1, 900, false}, Case{1, 901, true},
                   Case{3, 1500, false}, Case{3, 1501, true}}) {
        SCOPED_TRACE(testing::Message() << "product " << c.product << " with " << c.balance);
        TestWorld t;
        t.prefs.setInt(keys::Dinheiro, c.balance);
        Launch launch(t);
        launch.office().buyProduct(c.product);
        EXPECT_EQ(launch.shown(kAgents[c.product]), c.hired);
        // The accepted cases all start with the price plus one, so one coin is left whichever
        // product was bought.
        EXPECT_EQ(launch.balance(), c.hired ? 1 : c.balance);
        // The agent's name doubles as the key its hire is stored under, and a refused hire must
        // leave that key without a 1.
        EXPECT_EQ(t.prefs.getInt(kAgents[c.product]), c.hired ? 1 : 0);
    }
}

TEST(Office, AHireTheWalletCannotPayShakesItsPriceAndSaysForAMomentWhatIsMissing) {
    TestWorld t;
    t.prefs.setInt(keys::Dinheiro, 100);
    Launch launch(t);
    engine::SceneObject* card = t.world().findIncludingHidden(kButtons[2]);
    launch.office().buyProduct(2);
    // The missing sum follows the strict rule: the waiter needs 401 coins, the wallet holds 100,
    // so 301 are missing and not 300.
    EXPECT_EQ(card->get<engine::Label>()->text, "301 more");
    // The card's description lists no Animator, so one must have been added while the scene ran.
    // The assertion stops the test before the next line would use a null pointer.
    ASSERT_NE(card->get<engine::Animator>(), nullptr);
    EXPECT_TRUE(card->get<engine::Animator>()->getBool("Shake"));
    EXPECT_EQ(launch.balance(), 100);
    // 150 frames of 0.02 make 3 seconds, long enough for the message to give way to the price
    // again.
    t.frames(150, 0.02);
    EXPECT_EQ(card->get<engine::Label>()->text, "400");
}

TEST(Office, ThePlaceStillForSaleIsRefusedWithoutTakingMoney) {
    struct Case {
        int product;
        std::string_view place;
        int stored;  // -1: never stored
        bool refused;
        const char* picture;
    };
    for (Case c :
         {Case{1, keys::PlaceSecondSink, 600, true, "place_sink"},
          Case{3, keys::PlaceSushi, 450, true, "food_sushi"},
          Case{1, keys::PlaceSecondSink, -1, false, ""}, Case{3, keys::PlaceSushi, -1, false, ""},
          Case{3, keys::PlaceSushi, 0, false, ""}}) {
        SCOPED_TRACE(testing::Message()
                     << "product " << c.product << ", place stored " << c.stored);
        TestWorld t;
        t.prefs.setInt(keys::Dinheiro, 5000);
        // A negative number leaves the key out altogether, which is a different state from a
        // stored 0. Both let the hire through here.
        if (c.stored >= 0) t.prefs.setInt(c.place, c.stored);
        Launch launch(t);
        launch.office().buyProduct(c.product);
        EXPECT_EQ(launch.shown("CantDo"), c.refused);
        EXPECT_EQ(launch.shown(kAgents[c.product]), !c.refused);
        // The wallet of 5000 covers either product, so money cannot be the reason for a refusal:
        // product 1 leaves 4100 and product 3 leaves 3500 when hired.
        EXPECT_EQ(launch.balance(), c.refused ? 5000 : 5000 - kPrices[c.product]);
        // The panel stays hidden after an accepted hire, so there is no picture or text to
        // compare.
        if (!c.refused) continue;
        engine::SceneObject& panel = *t.world().find("CantDo");
        EXPECT_EQ(panel.get<engine::Image>()->picture, c.picture);
        EXPECT_EQ(panel.get<engine::Label>()->text,
                  c.product == 1 ? "Buy the sink before hiring\nthe second dishwasher."
                                 : "Open the sushi counter before\nhiring the second waiter.");
    }
}

TEST(Office, TheFirstDishwasherAsksForAnAdvertisementAndIsHiredWhateverItsOutcome) {
    TestWorld t;
    t.prefs.setInt(keys::Dinheiro, 100);
    t.ads.setOutcome(engine::AdOutcome::Offline);
    Launch launch(t);
    launch.office().buyProduct(0);
    // No frame runs after buyProduct, so the hire, its key and its queue entry are all complete
    // when the call returns, without waiting for the advertisement to report anything.
    EXPECT_TRUE(launch.shown("Dishes1"));
    EXPECT_EQ(t.prefs.getInt(keys::Dishes1), 1);
    EXPECT_EQ(launch.dishesQueue(), (Names{"Dishes1"}));
    EXPECT_TRUE(t.world().find("AdsManager")->get<AdsManager>()->isRewarding);
    EXPECT_EQ(launch.balance(), 100);
    launch.office().buyProduct(0);  // hired already: no second entry
    EXPECT_EQ(launch.dishesQueue(), (Names{"Dishes1"}));
}

TEST(Office, OtherProductNumbersDoNothing) {
    TestWorld t;
    t.prefs.setInt(keys::Dinheiro, 5000);
    Launch launch(t);
    // The two numbers just outside the valid range 0 to 7, one at each end.
    for (int product : {kProducts, -1}) {
        launch.office().buyProduct(product);
        // The action counts as handled when its argument is a number, even one that matches no
        // product. An argument that is not a number makes runAction return false.
        EXPECT_TRUE(launch.office().runAction("buyProduct " + std::to_string(product)));
    }
    EXPECT_FALSE(launch.office().runAction("buyProduct x"));
    EXPECT_EQ(launch.balance(), 5000);
    for (const char* agent : kAgents) EXPECT_FALSE(launch.shown(agent));
}

// A scene whose price list falls short sells nothing past its end: no free hire.
TEST(Office, AHireWithoutAPriceIsNotForSale) {
    TestWorld t;
    t.prefs.setInt(keys::Dinheiro, 5000);
    // Opens the second room, so that the missing price is the one thing left that can stop product
    // 7.
    t.prefs.setInt(keys::PlaceSecondRoom, 0);
    Launch launch(t);
    // Leaves seven prices, 0 to 6, for eight hires. Product 7 then has a card and an agent but no
    // price, and must count as not offered.
    launch.office()._precosNPC.pop_back();
    launch.office().buyProduct(kProducts - 1);
    EXPECT_FALSE(launch.shown(kAgents[kProducts - 1]));
    EXPECT_EQ(launch.balance(), 5000);
    EXPECT_FALSE(launch.office().offered(kProducts - 1));
}

TEST(Office, AnyoneClearsTheMarkButOnlyThePlayerGetsTheStore) {
    TestWorld t;
    Launch launch(t);
    launch.walkIn("Visitor");
    EXPECT_FALSE(launch.shown("Mark"));
    // Clearing the mark is stored as well, and a later start that finds 1 keeps it hidden.
    EXPECT_EQ(t.prefs.getInt(keys::ExclamationPoint), 1);
    EXPECT_FALSE(launch.shown("Store"));

    launch.walkIn("Player");
    auto* movement = t.world().find("Player")->get<UpDownMovement>();
    EXPECT_TRUE(launch.shown("Store"));
    // The player stays held from the moment the store opens until getOutStore runs, so whatever
    // closes the panel must also give the movement back.
    EXPECT_FALSE(movement->canMove);
    EXPECT_TRUE(launch.office().runAction("getOutStore"));
    EXPECT_FALSE(launch.shown("Store"));
    EXPECT_TRUE(movement->canMove);
}

TEST(Office, WithEveryoneHiredThePlayerWalksThrough) {
    TestWorld t;
    // These are the first room's six. The second room's two are not hired, but without a stored
    // key for the room they are not offered, so nothing is left to sell and the store stays shut.
    for (std::string_view key : {keys::Dishes1, keys::Dishes2, keys::Waiter1, keys::Waiter2,
                                 keys::Cashier1, keys::Courier1})
        t.prefs.setInt(key, 1);
    Launch launch(t);
    launch.walkIn("Player");
    EXPECT_FALSE(launch.shown("Store"));
    EXPECT_TRUE(t.world().find("Player")->get<UpDownMovement>()->canMove);
}

}  // namespace

TEST(Office, CashierAndCourierAreShownWithoutAQueueAndComeBackAfterARestart) {
    TestWorld t;
    t.prefs.setInt(keys::Dinheiro, 5000);
    t.prefs.setInt(keys::PlaceRider, 600);
    {
        Launch launch(t);
        launch.office().buyProduct(5);  // the rider's stand is still for sale
        EXPECT_TRUE(launch.shown("CantDo"));
        EXPECT_EQ(t.world().findIncludingHidden("CantDo")->get<engine::Label>()->text,
                  "Open the rider's stand before\nhiring the courier.");
        EXPECT_EQ(t.world().findIncludingHidden("CantDo")->get<engine::Image>()->picture,
                  "food_burger");
        EXPECT_EQ(launch.balance(), 5000);
        EXPECT_FALSE(launch.shown("Courier1"));

        launch.office().buyProduct(4);
        // Marks the stand as bought while the scene is running. The next purchase succeeds, so the
        // office looks the place up at each attempt and does not rely on what it found at the
        // start.
        t.prefs.setInt(keys::PlaceRider, 0);
        launch.office().buyProduct(5);
        EXPECT_EQ(launch.balance(), 5000 - 1200 - 1300);
        EXPECT_TRUE(launch.shown("Cashier1"));
        EXPECT_TRUE(launch.shown("Courier1"));
        EXPECT_EQ(t.prefs.getInt(keys::Cashier1), 1);
        EXPECT_EQ(t.prefs.getInt(keys::Courier1), 1);
        EXPECT_FALSE(launch.button(4).interactable);
        EXPECT_FALSE(launch.button(5).interactable);
        // Neither product 4 nor 5 belongs to a queue; being hired shows them and nothing more is
        // appended to the dishwashers or waiters.
        EXPECT_TRUE(launch.dishesQueue().empty());
        EXPECT_TRUE(launch.waiterQueue().empty());
        launch.office().buyProduct(4);  // hired already: no second charge
        EXPECT_EQ(launch.balance(), 5000 - 1200 - 1300);
    }
    TestWorld again;
    again.prefs.values = t.prefs.values;
    Launch relaunch(again);
    EXPECT_TRUE(relaunch.shown("Cashier1"));
    EXPECT_TRUE(relaunch.shown("Courier1"));
    EXPECT_FALSE(relaunch.button(4).interactable);
}

// The second room's staff: locked (greyed, naming the room) until "room2" is bought, a missing key
// counting as for sale; the panel opened after the purchase offers them.
TEST(Office, TheSecondRoomsStaffAreLockedUntilTheRoomIsBought) {
    struct Case {
        const char* what;
        int room2;  // -1: never stored
    };
    for (Case c : {Case{"the room's sign never shown", -1}, Case{"the room half paid", 2500}}) {
        SCOPED_TRACE(c.what);
        TestWorld t;
        t.prefs.setInt(keys::Dinheiro, 9000);
        if (c.room2 >= 0) t.prefs.setInt(keys::PlaceSecondRoom, c.room2);
        Launch launch(t);
        for (int n : {6, 7}) {
            EXPECT_FALSE(launch.button(n).interactable) << kAgents[n];
            EXPECT_EQ(t.world().findIncludingHidden(kButtons[n])->get<engine::Label>()->text,
                      "Second dining room");
            // A locked hire is turned away silently: the balance is untouched and, unlike a
            // refusal for a place still for sale, no CantDo panel appears.
            launch.office().buyProduct(n);
            EXPECT_FALSE(launch.shown(kAgents[n]));
        }
        EXPECT_EQ(launch.balance(), 9000);
        EXPECT_FALSE(launch.shown("CantDo"));

        t.prefs.setInt(keys::PlaceSecondRoom, 0);  // bought while the game runs
        // The key was changed without telling the office, so the cards are checked after the
        // player has walked in and opened the panel, by which time they must show the new state.
        launch.walkIn("Player");
        EXPECT_TRUE(launch.shown("Store"));
        EXPECT_TRUE(launch.button(6).interactable);
        EXPECT_EQ(t.world().findIncludingHidden(kButtons[6])->get<engine::Label>()->text, "2500");
        launch.office().buyProduct(7);
        EXPECT_TRUE(launch.shown("Dishes3"));
        EXPECT_EQ(t.prefs.getInt("Dishes3"), 1);
        EXPECT_EQ(launch.balance(), 9000 - 2000);
    }
}

// Hired in any order, the agents join their queues in that order for the run; a relaunch restores
// each queue in number order, the second room's agents after the first room's.
TEST(Office, TheSecondRoomsStaffJoinTheQueuesAfterTheFirstRoomsOnARelaunch) {
    TestWorld t;
    t.prefs.setInt(keys::Dinheiro, 20000);
    t.prefs.setInt(keys::PlaceSecondRoom, 0);
    {
        Launch launch(t);
        // Of these numbers 7, 1 and 0 are dishwashers and 6, 2 and 3 are waiters, which gives the
        // two queue orders below. The six cost 7300 together, well within the 20000.
        for (int product : {7, 6, 1, 2, 0, 3}) launch.office().buyProduct(product);
        EXPECT_EQ(launch.dishesQueue(), (Names{"Dishes3", "Dishes2", "Dishes1"}));
        EXPECT_EQ(launch.waiterQueue(), (Names{"Waiter3", "Waiter1", "Waiter2"}));
    }
    TestWorld again;
    again.prefs.values = t.prefs.values;
    Launch relaunch(again);
    EXPECT_EQ(relaunch.dishesQueue(), (Names{"Dishes1", "Dishes2", "Dishes3"}));
    EXPECT_EQ(relaunch.waiterQueue(), (Names{"Waiter1", "Waiter2", "Waiter3"}));
    for (int n : {6, 7}) EXPECT_FALSE(relaunch.button(n).interactable) << kAgents[n];
}

// With the first room's six hired the office lets the player through until the second room
// offers more.
TEST(Office, TheSecondRoomReopensTheStoreOfAnOfficeEveryoneWasHiredAt) {
    TestWorld t;
    for (int n = 0; n < 6; ++n) t.prefs.setInt(kAgents[n], 1);
    // An amount above 0 means the room is still for sale, so products 6 and 7 are not offered yet.
    t.prefs.setInt(keys::PlaceSecondRoom, 5000);
    Launch launch(t);
    launch.walkIn("Player");
    EXPECT_FALSE(launch.shown("Store"));
    // Without leaving there would be no second entry, and it is the entry that makes the office
    // decide again whether to open the store.
    launch.walkOut("Player");
    t.prefs.setInt(keys::PlaceSecondRoom, 0);
    launch.walkIn("Player");
    EXPECT_TRUE(launch.shown("Store"));
}
