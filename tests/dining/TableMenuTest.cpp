// Each table serves its own room's menu: a first-room table never orders the second room's foods,
// a second-room table only those (about three times the bill), seats nobody while none of them is
// open, and follows a main with its own room's second course only.

#include <functional>
#include <map>
#include <set>

#include "DiningFixture.h"

using namespace dining_fixture;
using testing_support::TestWorld;

namespace {

constexpr int kRamen = 6, kMilkshake = 7;

// One table serving `menu` (none: the first room's), its lists long enough for every food, with
// every food of the first room open.
struct MenuTable {
    explicit MenuTable(const std::vector<int>& menu) {
        setFoodPlaces(t.prefs, true, true, true, true, true);
        registerDining(t.registry);
        json objects = points({-8, 0, 0}, {-8, 0, 2});
        objects.push_back(floor());
        json served = table();
        for (auto& component : served["components"])
            if (component["type"] == "ClientGeneral") {
                if (!menu.empty()) component["_menu"] = menu;
                for (int kind = 6; kind < 8; ++kind) {
                    component["_spritesAppear"].push_back("food" + std::to_string(kind));
                    component["_platesAppear"].push_back(nullptr);
                }
            }
        objects.push_back(served);
        objects.push_back(player());
        json templates = cashTemplates();
        templates.push_back(customerTemplate(3));
        t.world().loadSceneNow(engine::SceneFile::parse(scene(objects, templates), "Fixture"));
        slot = t.world().find("Table")->get<ClientScript>();
        general = t.world().find("Table")->get<ClientGeneral>();
        t.frames(1);
    }
    void openSecondRoomFoods(bool ramen, bool milkshake) {
        t.prefs.setInt("lamen", ramen ? 0 : 3600);
        t.prefs.setInt("milkshake", milkshake ? 0 : 6000);
    }
    void enter(BaseState* s) { slot->FSMController().ChangeState(s); }
    /// The kinds ordered over many first orders (or second courses), each with its bill checked.
    std::set<int> orders(bool secondCourse) {
        const std::map<int, int> bill{{0, 2}, {1, 3}, {2, 4},       {3, 5},
                                      {4, 3}, {5, 6}, {kRamen, 14}, {kMilkshake, 12}};
        std::set<int> kinds;
        for (int i = 0; i < 200; ++i) {
            enter(slot->ClientEating.get());
            slot->ClientCallFood->chooseSecondFood = secondCourse;
            enter(slot->ClientCallFood.get());
            kinds.insert(general->numberPlate);
            EXPECT_EQ(general->howMuchMoney, bill.at(general->numberPlate));
        }
        return kinds;
    }
    /// How often a customer who ate a main stays for a second course, of 200.
    int secondCourses() {
        int stayed = 0;
        for (int i = 0; i < 200; ++i) {
            enter(slot->ClientWaitGetPlate.get());
            slot->ClientWaitGetPlate->segundaComida = false;  // the main course was eaten
            slot->ClientWaitGetPlate->gotDirtyPlate = true;
            slot->FSMController()._currentState->OnUpdate();
            if (slot->stateName() == "ClientCallFood") ++stayed;
        }
        return stayed;
    }

    TestWorld t;
    ClientScript* slot = nullptr;
    ClientGeneral* general = nullptr;
};

TEST(TableMenus, EachTableOrdersOnlyTheOpenFoodsOfItsOwnRoom) {
    struct Case {
        const char* what;
        std::vector<int> menu;
        bool secondCourse;
        std::set<int> kinds;
    };
    for (const Case& c : {
             Case{"first room, mains", {}, false, {0, 1, 2, 3, 4, 5}},
             Case{"first room, second course", {}, true, {4, 5}},
             Case{"second room, first order", {kRamen, kMilkshake}, false, {kRamen, kMilkshake}},
             Case{"second room, second course", {kRamen, kMilkshake}, true, {kMilkshake}},
         }) {
        SCOPED_TRACE(c.what);
        MenuTable table(c.menu);
        table.openSecondRoomFoods(true, true);
        EXPECT_EQ(table.orders(c.secondCourse), c.kinds);
    }
}

TEST(TableMenus, ASecondRoomTableSeatsNobodyUntilOneOfItsFoodsIsOpen) {
    MenuTable table({kRamen, kMilkshake});  // the first room's open foods do not count
    table.openSecondRoomFoods(false, false);
    table.t.frames(600, 0.05);  // 30 s, three times the longest pause before a customer
    EXPECT_EQ(table.slot->stateName(), "ClientGoToTable");
    EXPECT_FALSE(table.slot->_npcWalkOB);

    table.openSecondRoomFoods(true, false);
    for (int i = 0; i < 600 && table.slot->stateName() != "ClientCallFood"; ++i)
        table.t.frames(1, 0.05);
    ASSERT_EQ(table.slot->stateName(), "ClientCallFood");
    EXPECT_EQ(table.general->numberPlate, kRamen);
    EXPECT_EQ(table.general->howMuchMoney, 14);
}

TEST(TableMenus, ASecondCourseComesFromTheTablesOwnRoomOnly) {
    MenuTable table({kRamen, kMilkshake});
    table.openSecondRoomFoods(true, false);
    EXPECT_EQ(table.secondCourses(), 0)
        << "the first room's desserts and coffee are not on this menu";
    table.openSecondRoomFoods(true, true);
    const int stayed = table.secondCourses();
    EXPECT_GT(stayed, 200 * 35 / 100);
    EXPECT_LT(stayed, 200 * 65 / 100);
}

}  // namespace

// A second-room food's menu level adds three pieces to its course, three times a first-room one's.
TEST(TableMenus, EachSecondRoomMenuLevelAddsThreePieces) {
    MenuTable table({kRamen, kMilkshake});
    table.openSecondRoomFoods(true, false);
    for (auto [level, bill] : {std::pair{"", 14}, {"lamen_menu2", 17}, {"lamen_menu3", 20}}) {
        SCOPED_TRACE(bill);
        if (*level) table.t.prefs.setInt(level, 0);
        table.enter(table.slot->ClientEating.get());
        table.enter(table.slot->ClientCallFood.get());
        EXPECT_EQ(table.general->numberPlate, kRamen);
        EXPECT_EQ(table.general->howMuchMoney, bill);
    }
}
