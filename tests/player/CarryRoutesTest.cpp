// The room's layout keeps food in the hands: the navmesh routes a player walks with a plate, from
// every food counter to every table and to the rider's window, never cross the bin's zone, and
// hardly ever another counter's (which would swap the plate) and never the office's (which stops
// the player); dirty plates reach the sinks without meeting the office either; and washing at a
// sink touches no place's sign (where standing still pays), nor does throwing food away at the bin.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/script/ScriptWalker.h"
#include "dining/WashDishesScript.h"
#include "engine/nav/NavWorld.h"
#include "engine/world/NavSystem.h"
#include "engine/world/WorldRuntime.h"
#include "platform/Physics.h"
#include "progression/DesbloquearLugares.h"
#include "support/GameScene.h"

namespace {

constexpr int kCounters = 6;
constexpr int kTables = 6;
constexpr float kStep = 0.05f;  // how finely a route is walked

struct Room {
    Room() {
        testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})");
        // Every place open, so each counter, table and the rider's stand has its zone.
        for (int i = 1; i < kCounters; ++i) show("Counter" + std::to_string(i));
        for (int i = 1; i < kTables; ++i) show("Table" + std::to_string(i));
        show("MotoboyStand");
        // Every menu level's sign up too: none may stand on a way food or plates are carried.
        for (engine::SceneObject* upgrade : t.world().findIncludingHidden("Upgrades")->children()) {
            upgrade->setActive(true);
            upgrades.push_back(upgrade->path());
        }
        t.frames(1);
        body = bodyRadius(*t.world().find("Player"));
    }
    void show(const std::string& name) {
        engine::SceneObject* object = t.world().findIncludingHidden(name);
        ASSERT_NE(object, nullptr) << name;
        object->setActive(true);
    }
    engine::Collider& zone(const std::string& name) {
        auto zones = zonesOf(*t.world().find(name));
        EXPECT_FALSE(zones.empty()) << name;
        return *zones.front();
    }
    /// Where a player who walked up to a counter stands as it hands the plate over: just inside
    /// the middle of the zone's open side (the side away from the counter's body).
    glm::vec3 handOverPoint(const std::string& counter) {
        engine::Collider& start = zone(counter);
        const glm::vec3 centre = zoneCentre(start);
        glm::vec3 out = centre - t.world().find(counter)->position();
        out.y = 0;
        out = glm::normalize(out) * kStep;
        glm::vec3 at = centre;
        while (zoneContains(start, at + out)) at += out;
        return at;
    }
    /// The points of the navmesh route from a counter's hand-over point into another zone, a
    /// step apart, up to the first point at which the body touches the goal's zone.
    std::vector<glm::vec3> route(const std::string& from, const std::string& to) {
        engine::Collider& goal = zone(to);
        const auto& nav = engine::WorldRuntime::of(t.world()).nav().navWorld();
        std::vector<glm::vec3> corners = nav.findPath(handOverPoint(from), zoneCentre(goal));
        std::vector<glm::vec3> walked;
        for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
            const glm::vec3 a = corners[i], b = corners[i + 1];
            const int steps = std::max(1, static_cast<int>(floorDistance(a, b) / kStep));
            for (int s = 0; s < steps; ++s) {
                walked.push_back(a + (b - a) * (static_cast<float>(s) / steps));
                if (zoneContains(goal, walked.back(), body)) return walked;
            }
        }
        if (!corners.empty()) walked.push_back(corners.back());
        return walked;
    }
    bool crosses(const std::vector<glm::vec3>& walked, const std::string& name) {
        engine::Collider& other = zone(name);
        for (glm::vec3 p : walked)
            if (zoneContains(other, p, body)) return true;
        return false;
    }

    testing_support::TestWorld t;
    float body = 0;
    std::vector<std::string> upgrades;  // the menu levels' signs
    bool crossesAnUpgrade(const std::vector<glm::vec3>& walked) {
        for (const std::string& upgrade : upgrades)
            if (crosses(walked, upgrade)) return true;
        return false;
    }
};

// Places stay for sale here: the room as a newcomer finds it.
struct RoomForSale {
    RoomForSale() { testing_support::loadGameScene(t, R"({"include": ["Restaurant.json"]})"); }
    testing_support::TestWorld t;
};

TEST(CarryRoutes, NoWayFoodIsCarriedCrossesTheBinAndFewCrossAnotherCounter) {
    Room room;
    ASSERT_FALSE(room.upgrades.empty());
    std::vector<std::string> goals{"MotoboyStand"};
    for (int i = 0; i < kTables; ++i) goals.push_back("Table" + std::to_string(i));
    int routes = 0;
    std::vector<std::string> pastCounters;
    for (int c = 0; c < kCounters; ++c) {
        const std::string counter = "Counter" + std::to_string(c);
        for (const std::string& goal : goals) {
            SCOPED_TRACE(counter + " to " + goal);
            const auto walked = room.route(counter, goal);
            ASSERT_GT(walked.size(), 1u);
            ASSERT_TRUE(zoneContains(room.zone(goal), walked.back(), room.body))
                << "the route arrives";
            ++routes;
            EXPECT_FALSE(room.crosses(walked, "Bin"));
            EXPECT_FALSE(room.crosses(walked, "Office")) << "the office would stop the player";
            EXPECT_FALSE(room.crossesAnUpgrade(walked))
                << "standing still there would pay for a menu level";
            for (int other = 0; other < kCounters; ++other)
                if (other != c && room.crosses(walked, "Counter" + std::to_string(other)))
                    pastCounters.push_back(counter + " to " + goal + " past Counter" +
                                           std::to_string(other));
        }
    }
    std::string list;
    for (const std::string& line : pastCounters) list += "\n  " + line;
    EXPECT_LE(pastCounters.size() * 10, static_cast<std::size_t>(routes))
        << "at most one route in ten" << list;
    EXPECT_EQ(routes, kCounters * (kTables + 1));
    if (!pastCounters.empty()) std::cout << "routes past another counter:" << list << "\n";
}

TEST(CarryRoutes, DirtyPlatesGoFromEveryTableToTheSinksPastTheOffice) {
    Room room;
    room.show("Sink1");
    room.t.frames(1);
    for (int table = 0; table < kTables; ++table)
        for (const char* sink : {"Sink", "Sink1"}) {
            const std::string from = "Table" + std::to_string(table);
            SCOPED_TRACE(from + " to " + sink);
            const auto& nav = engine::WorldRuntime::of(room.t.world()).nav().navWorld();
            const auto corners =
                nav.findPath(zoneCentre(room.zone(from)), zoneCentre(room.zone(sink)));
            std::vector<glm::vec3> walked;
            for (std::size_t i = 0; i + 1 < corners.size(); ++i)
                for (float f = 0; f < 1; f += 0.02f)
                    walked.push_back(glm::mix(corners[i], corners[i + 1], f));
            EXPECT_FALSE(room.crosses(
                walked, "Office"));  // counters refuse dirty hands, the office does not
            EXPECT_FALSE(room.crossesAnUpgrade(walked));
        }
}

// The cashier and the courier wait at home between errands: there they stand in no zone (which
// would set it off) and beside no way food is carried (where the player would have to walk round).
TEST(CarryRoutes, TheCashierAndTheCourierWaitOffEveryZoneAndEveryWayFoodIsCarried) {
    Room room;
    room.show("Sink1");
    room.t.frames(1);
    std::vector<std::vector<glm::vec3>> carried;
    for (int c = 0; c < kCounters; ++c) {
        const std::string counter = "Counter" + std::to_string(c);
        carried.push_back(room.route(counter, "MotoboyStand"));
        for (int i = 0; i < kTables; ++i)
            carried.push_back(room.route(counter, "Table" + std::to_string(i)));
    }
    for (const char* name : {"Cashier1", "Courier1"}) {
        engine::SceneObject* staff = room.t.world().findIncludingHidden(name);
        ASSERT_NE(staff, nullptr) << name;
        const glm::vec3 home =
            room.t.world().find(std::string("StaffPoints/") + name + "Home")->position();
        const float staffBody = bodyRadius(*staff);
        for (engine::Collider* zone : room.t.world().findComponents<engine::Collider>()) {
            if (!zone->isTrigger || zone->moving) continue;
            EXPECT_FALSE(zoneContains(*zone, home, staffBody))
                << name << " waits in " << zone->sceneObject().path();
        }
        float closest = 100.0f;
        for (const auto& walked : carried)
            for (glm::vec3 p : walked) closest = std::min(closest, floorDistance(p, home));
        EXPECT_GT(closest, room.body + staffBody) << name << " waits on a way food is carried";
    }
}

// The second room, once open: food goes from its two counters to its four tables past no other
// counter and no sign, its dirty plates reach its own sink and, through the doorway, the first
// room's, washing there touches no sign, and the sign that sells the room stands on no way food
// is carried in the first room.
TEST(CarryRoutes, TheSecondRoomsWaysKeepOffItsCountersAndSignsAndReachTheSinks) {
    Room room;
    room.show("Room2");
    for (const char* name : {"Room2/Counter6", "Room2/Counter7", "Room2/Table1", "Room2/Table2",
                             "Room2/Table3", "Places/room2", "Sink1"})
        room.show(name);
    room.t.world().find("Walls/RightDoorway")->setActive(false);
    room.t.frames(1);
    const std::vector<std::string> counters{"Room2/Counter6", "Room2/Counter7"};
    for (const std::string& counter : counters)
        for (int table = 0; table < 4; ++table) {
            const std::string goal = "Room2/Table" + std::to_string(table);
            SCOPED_TRACE(counter + " to " + goal);
            const auto walked = room.route(counter, goal);
            ASSERT_TRUE(zoneContains(room.zone(goal), walked.back(), room.body));
            const std::string& other = counter == counters[0] ? counters[1] : counters[0];
            EXPECT_FALSE(room.crosses(walked, other)) << "it would swap the plate";
            EXPECT_FALSE(room.crossesAnUpgrade(walked));
        }
    const auto& nav = engine::WorldRuntime::of(room.t.world()).nav().navWorld();
    for (int table = 0; table < 4; ++table)
        for (const char* sink : {"Sink", "Sink1", "Room2/Sink2"}) {
            const std::string from = "Room2/Table" + std::to_string(table);
            SCOPED_TRACE(from + " to " + sink);
            const auto corners =
                nav.findPath(zoneCentre(room.zone(from)), zoneCentre(room.zone(sink)));
            ASSERT_FALSE(corners.empty());
            EXPECT_TRUE(zoneContains(room.zone(sink), corners.back())) << "the way arrives";
            std::vector<glm::vec3> walked;
            for (std::size_t i = 0; i + 1 < corners.size(); ++i)
                for (float f = 0; f < 1; f += 0.02f)
                    walked.push_back(glm::mix(corners[i], corners[i + 1], f));
            EXPECT_FALSE(room.crosses(walked, "Office"));
            EXPECT_FALSE(room.crossesAnUpgrade(walked));
        }
    std::vector<engine::Collider*> signs;
    for (const char* place :
         {"Places/mesa5", "Places/mesa6", "Places/mesa7", "Places/lamen", "Places/milkshake",
          "Upgrades/lamen_menu2", "Upgrades/milkshake_menu2"}) {
        room.show(place);
        signs.push_back(&room.zone(place));
    }
    engine::Collider& washing = room.zone("Room2/Sink2");
    const glm::vec3 centre = zoneCentre(washing);
    for (float dx = -1.5f; dx <= 1.5f; dx += kStep)
        for (float dz = -1.0f; dz <= 1.0f; dz += kStep) {
            const glm::vec3 at = centre + glm::vec3(dx, 0, dz);
            if (!zoneContains(washing, at)) continue;
            for (engine::Collider* sign : signs)
                ASSERT_FALSE(zoneContains(*sign, at, room.body))
                    << "washing at " << at.x << ", " << at.z << " touches "
                    << sign->sceneObject().path();
        }
    for (int c = 0; c < kCounters; ++c) {
        const std::string counter = "Counter" + std::to_string(c);
        std::vector<std::string> goals{"MotoboyStand"};
        for (int i = 0; i < kTables; ++i) goals.push_back("Table" + std::to_string(i));
        for (const std::string& goal : goals)
            EXPECT_FALSE(room.crosses(room.route(counter, goal), "Places/room2"))
                << counter << " to " << goal << ": standing still there would pay for the room";
    }
}

TEST(CarryRoutes, StandingAnywhereInTheBinsOrASinksZoneTouchesNoPlaceSign) {
    RoomForSale room;
    const float body = bodyRadius(*room.t.world().find("Player"));
    std::vector<engine::Collider*> signs;
    for (auto* place : room.t.world().findComponents<DesbloquearLugares>())
        for (engine::Collider* zone : zonesOf(place->sceneObject())) signs.push_back(zone);
    ASSERT_FALSE(signs.empty());
    std::vector<engine::SceneObject*> standing{room.t.world().find("Bin")};
    for (auto* sink : room.t.world().findComponents<WashDishesScript>())
        standing.push_back(&sink->sceneObject());
    for (engine::SceneObject* object : standing) {
        engine::Collider& zone = *zonesOf(*object).front();
        const glm::vec3 centre = zoneCentre(zone);
        for (float dx = -1.5f; dx <= 1.5f; dx += kStep)
            for (float dz = -1.0f; dz <= 1.0f; dz += kStep) {
                const glm::vec3 at = centre + glm::vec3(dx, 0, dz);
                if (!zoneContains(zone, at)) continue;
                for (engine::Collider* sign : signs)
                    ASSERT_FALSE(zoneContains(*sign, at, body))
                        << object->name() << " at " << at.x << ", " << at.z << " touches "
                        << sign->sceneObject().path();
            }
    }
}

}  // namespace
