#include <gtest/gtest.h>

#include <ostream>

#include "NavScenes.h"

namespace engine::nav::test {
namespace {

// A table in an open room and the seat beside it; a customer walks in from the door while another
// agent stands still somewhere near. Whichever way the customer's separation from it points, the
// customer must still come within the game's arrival distance of the seat.
struct Bystander {
    const char* where;
    glm::vec3 at;
    friend void PrintTo(const Bystander& b, std::ostream* os) { *os << b.where; }
};

class NavArrivalBesideAStandingAgent : public ::testing::TestWithParam<Bystander> {};

TEST_P(NavArrivalBesideAStandingAgent, TheWalkerStillReachesItsSpot) {
    NavBuildInput input;
    input.floor = {{-16.0f, -9.0f, 12.0f, 9.0f}};
    input.boxes.push_back({0.0f, 2.5f, 0.65f, 0.65f, 0.0f});
    NavWorld world;
    ASSERT_TRUE(world.build(input, nullptr));
    AgentParams customer;
    customer.radius = 0.35f;
    customer.speed = 2.6f;
    customer.acceleration = 8.0f;
    AgentParams staff;
    staff.radius = 0.35f;
    staff.speed = 4.0f;
    staff.acceleration = 10.0f;
    const glm::vec3 seat{-1.15f, 0, 2.5f};
    const AgentId walker = world.addAgent({-10, 0, 0}, customer);
    world.addAgent(GetParam().at, staff);

    const float t = runFor(world, 30.0f, [&] {
        world.setDestination(walker, seat);
        return world.hasPath(walker) && world.remainingDistance(walker) <= kArrived;
    });
    EXPECT_LT(t, 30.0f) << "held " << world.remainingDistance(walker) << " short of the seat";
}

INSTANTIATE_TEST_SUITE_P(Bystanders, NavArrivalBesideAStandingAgent,
                         ::testing::Values(Bystander{"BeyondTheSeat", {0.5f, 0, -0.3f}},
                                           Bystander{"CloseBehindTheSeat", {-1.6f, 0, 1.2f}},
                                           Bystander{"ToTheSide", {-2.2f, 0, 3.8f}},
                                           Bystander{"FarAway", {8.0f, 0, -6.0f}},
                                           // Held short by a coarser velocity search:
                                           Bystander{"ByTheTableFront", {-1.0f, 0, 0.6f}},
                                           Bystander{"ByTheTableBack", {-1.0f, 0, 4.4f}}),
                         [](const auto& param) { return std::string(param.param.where); });

}  // namespace
}  // namespace engine::nav::test
