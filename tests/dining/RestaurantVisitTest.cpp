// One whole customer visit in the real restaurant scene, played headless by putting the player
// into each zone in turn: seated, served, eaten, collected, cash banked, plate washed.

#include "DiningFixture.h"
#include "app/GameComponents.h"
#include "core/DinheirosScript.h"
#include "platform/Log.h"

using testing_support::TestWorld;

namespace {

// Drives the real scene through the same zones a player would walk into, so the test needs no
// calls into the table, counter or sink scripts. The sink added to the log turns each line that is
// not Info into an entry of problems, which the test checks after loading and again at the end.
struct RestaurantVisit : ::testing::Test {
    RestaurantVisit() {
        registerGameComponents(t.registry);
        // The sink goes in before the scene is loaded, so warnings raised by the load itself are
        // caught too.
        t.log.addSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
        });
        // No food station bought yet: every first order is kind 0.
        dining_fixture::setFoodPlaces(t.prefs, false, false, false, false, false);
        // The starting balance that the final check builds on: 100 plus 2 pieces of 5 makes 110.
        t.prefs.setInt("Dinheiro", 100);
        t.world().loadSceneNow(
            engine::SceneFile::read(t.files, "scenes/Restaurant.json", "Restaurant"));
        t.frames(1);
        slot = t.world().find("Table0")->get<ClientScript>();
        player = t.world().find("Player");
        plates = player->get<SurgirPratosScript>();
    }
    std::string state() const { return slot->stateName(); }
    // Tests the condition before each frame, so one that already holds costs no frames, and once
    // more after the last. A limit of 30 s allows about 1800 frames.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60) {
            if (done()) return true;
            t.frames(1);
        }
        return done();
    }
    // Puts the player at a point and lets a few physics steps report the zones there.
    void standAt(glm::vec3 point, double seconds = 0.1) {
        player->setPosition(point);
        // The default 0.1 s gives 6 + 1 = 7 frames; the extra one makes up for the fraction the
        // cast drops.
        t.frames(static_cast<int>(seconds * 60) + 1);
    }
    // Returns positions, not objects, because the pieces vanish while the test walks over them. A
    // piece already marked for destruction can still be listed by the world, so it is skipped.
    std::vector<glm::vec3> cashPieces() {
        std::vector<glm::vec3> found;
        for (auto* object : t.world().objects())
            if (object->name() == "CashPiece" && !object->destroyRequested())
                found.push_back(object->position());
        return found;
    }

    TestWorld t;
    std::vector<std::string> problems;
    ClientScript* slot = nullptr;
    engine::SceneObject* player = nullptr;
    SurgirPratosScript* plates = nullptr;
};

TEST_F(RestaurantVisit, OneCustomerIsSeatedServedPaysAndThePlateIsWashed) {
    EXPECT_TRUE(problems.empty()) << "the scene loads cleanly: "
                                  << (problems.empty() ? "" : problems.front());
    ASSERT_TRUE(runUntil([&] { return state() == "ClientCallFood"; }, 30))
        << "a customer walks in and sits";
    auto* table = t.world().find("Table0")->get<ClientGeneral>();
    EXPECT_EQ(table->numberPlate, 0);

    const glm::vec3 counterZone = t.world().find("Counter0")->position() + glm::vec3(0, 0, -1);
    standAt(counterZone);
    ASSERT_EQ(plates->_numberPlateOn, 1) << "the counter hands out its plate";

    const glm::vec3 tableSide = t.world().find("Table0/Body")->position() + glm::vec3(0, 0, -1.2);
    standAt(tableSide);
    ASSERT_EQ(state(), "ClientEating");
    // 999 is the code for empty hands, 0 for dirty plates; the burger that answers an order of
    // kind 0 is code 1.
    EXPECT_EQ(plates->_numberPlateOn, 999);

    standAt({2.5, 0, 0});  // between the tables, clear of every zone
    ASSERT_TRUE(runUntil([&] { return state() == "ClientWaitToGetPlate"; }, 11)) << "eats for 10 s";

    standAt(tableSide);
    EXPECT_EQ(plates->_numberPlateOn, 0) << "the dirty plate is in the hands";
    const auto pieces = cashPieces();
    ASSERT_EQ(pieces.size(), 2u) << "a burger pays 2 pieces";

    for (const glm::vec3& piece : pieces) standAt(piece);
    EXPECT_EQ(DinheirosScript::balance(t.prefs), 110);
    EXPECT_TRUE(cashPieces().empty());

    const glm::vec3 sinkZone = t.world().find("Sink")->position() + glm::vec3(0, 0, -0.95);
    const float washTime = t.world().find("Sink")->get<WashDishesScript>()->timeToWash;
    // The whole washing time has to pass inside the zone; 0.2 s is the margin.
    standAt(sinkZone, washTime + 0.2);
    EXPECT_EQ(plates->_numberPlateOn, 999) << "the plate is washed";

    for (const char* step : {"arrow0", "arrow1", "arrow2", "arrow3", "arrow4"})
        EXPECT_EQ(t.prefs.getInt(step), 1) << step;
    ASSERT_TRUE(runUntil([&] { return state() == "ClientGoToTable"; }, 13))
        << "the customer walks out";
    t.frames(1);
    EXPECT_FALSE(slot->_npcWalkOB) << "its figure is gone";
    // The message is evaluated only when the check fails, so front() is reached only with an entry
    // present.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
