// The restaurant runs itself: in the real scene with every table and station open, one waiter
// and one dishwasher hired as the office hires them, and the player standing still for ten game
// minutes, customers are served, tables are cleared and cash lies at the tables.

#include <map>

#include "../dining/DiningFixture.h"
#include "app/GameComponents.h"
#include "platform/Log.h"
#include "staff/CallPlateGarcom.h"
#include "staff/CallWashDishes.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

using testing_support::TestWorld;

namespace {

// Written as 0 before the scene loads, so these keys already exist when its components start.
constexpr const char* kPlaces[] = {"churrasqueira", "italiana", "sushi",
                                   "sobremesa",     "coffe",    "pia0"};

struct RestaurantStaff : ::testing::Test {
    RestaurantStaff() {
        registerGameComponents(t.registry);
        // The sink is attached ahead of loadSceneNow, so a line logged while loading at a level
        // other than Info is kept as a problem as well.
        t.log.addSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
        });
        for (const char* place : kPlaces) t.prefs.setInt(place, 0);
        t.world().loadSceneNow(
            engine::SceneFile::read(t.files, "scenes/Restaurant.json", "Restaurant"));
        t.frames(1);
        // Numbers 1 to 5 are switched on here. The test also uses Table0 and looks it up with
        // plain find(), so the scene itself has to show that one.
        for (int i = 1; i <= 5; ++i)
            for (const std::string& name :
                 {"Table" + std::to_string(i), "Counter" + std::to_string(i)})
                t.world().findIncludingHidden(name)->setActive(true);
    }
    // Shows the agent and returns its component. The caller still has to append the result to a
    // queue's list, since that list is how the queue knows its staff.
    template <class Agent>
    Agent* hire(const char* name) {
        engine::SceneObject* agent = t.world().findIncludingHidden(name);
        agent->setActive(true);
        return agent->get<Agent>();
    }

    TestWorld t;
    std::vector<std::string> problems;
};

TEST_F(RestaurantStaff, AWaiterAndADishwasherServeAndClearTablesWhileThePlayerStandsStill) {
    auto* waiters = t.world().find("CallPlateGarcom")->get<CallPlateGarcom>();
    auto* dishes = t.world().find("CallWashDishes")->get<CallWashDishes>();
    waiters->npcsWaiter.push_back(hire<WaiterScript>("Waiter1"));
    dishes->npcsDishes.push_back(hire<NPCWashDishes>("Dishes1"));
    engine::SceneObject* player = t.world().find("Player");
    const glm::vec3 standing = player->position();

    std::vector<ClientScript*> slots;
    for (int i = 0; i < 6; ++i)
        slots.push_back(t.world().find("Table" + std::to_string(i))->get<ClientScript>());
    std::map<ClientScript*, std::string> last;
    int served = 0, cleared = 0, mostCash = 0;
    // 10 minutes x 60 seconds x 60 frames = 36000 steps, with the slots read after each one.
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        t.frames(1);
        for (ClientScript* slot : slots) {
            const std::string now = slot->stateName();
            if (now != last[slot]) {
                // Changes are counted, not frames: a customer who eats for 300 frames adds one to
                // served. cleared looks at the state being left, so both sums must come before
                // last[slot] is overwritten.
                served += now == "ClientEating";
                cleared += last[slot] == "ClientWaitToGetPlate";
                last[slot] = now;
            }
        }
        // Keeps the peak, so pieces that vanish later do not lower the result.
        mostCash = std::max(mostCash, dining_fixture::countNamed(t.world(), "CashPiece"));
    }
    // front() is evaluated only when the expectation fails, so it is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(served, 20) << "served by the waiter alone";
    EXPECT_GE(cleared, 20) << "cleared by the dishwasher alone";
    EXPECT_GE(mostCash, 4) << "cash piles up at the tables";
    EXPECT_EQ(player->position(), standing);
}

}  // namespace
