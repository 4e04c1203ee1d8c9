// Zones and the character mover, in fixture scenes: what components hear, and sliding.

#include <gtest/gtest.h>

#include "engine/world/SceneFile.h"
#include "platform/Physics.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Counts the zone reports its object receives, by the other object's name.
class ZoneLog : public engine::Component {
  public:
    // Kinds of report in the order they arrived, so a test can compare the whole sequence and not
    // just the counts.
    std::vector<std::string> events;
    void onTriggerEnter(engine::Collider& other) override { note("enter", other); }
    void onTriggerStay(engine::Collider& other) override { note("stay", other); }
    void onTriggerLeave(engine::Collider& other) override { note("leave", other); }
    int count(const std::string& kind) const {
        return static_cast<int>(std::count(events.begin(), events.end(), kind));
    }

  private:
    // Copies the other object's name and tag as text, so the log stays readable after that object
    // is destroyed.
    void note(const char* kind, engine::Collider& other) {
        events.push_back(kind);
        lastOther = other.sceneObject().name() + ":" + other.sceneObject().tag();
    }

  public:
    std::string lastOther;
};

struct Zones : ::testing::Test {
    // ZoneLog must be registered before the scene that names it is loaded. The zone reaches from
    // -1 to 1 along x and the walker starts at -5, so no reports arise until a test moves it.
    Zones() {
        t.registry.add<ZoneLog>();
        t.world().loadSceneNow(engine::SceneFile::parse(R"({"objects": [
            {"name": "Zone", "position": [0, 0, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]}, {"type": "ZoneLog"}]},
            {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [10, 2, 0.2]}]},
            {"name": "Walker", "tag": "Player", "position": [-5, 0, 0], "components": [
                {"type": "CapsuleCollider", "radius": 0.3}, {"type": "CharacterMover"}, {"type": "ZoneLog"}]}
        ]})",
                                                        "Fixture"));
        zone = t.world().find("Zone")->get<ZoneLog>();
        walker = t.world().find("Walker");
        t.frames(1);
    }
    // Physics steps are 0.02 s: frames of 0.02 s give one step each.
    void steps(int count) { t.frames(count, 0.02); }

    TestWorld t;
    ZoneLog* zone;
    engine::SceneObject* walker;
};

TEST_F(Zones, ReportEnterOnceStayEveryStepAndLeaveOnceToBothSides) {
    walker->setPosition({0, 0, 0});
    steps(3);
    // Three steps inside give one enter and three stays.
    EXPECT_EQ(zone->count("enter"), 1);
    EXPECT_EQ(zone->count("stay"), 3) << "stay comes at every step, the entering one included";
    EXPECT_EQ(zone->lastOther, "Walker:Player");
    EXPECT_EQ(walker->get<ZoneLog>()->count("enter"), 1) << "the object that entered hears it too";
    walker->setPosition({-5, 0, 0});
    // The first step reports the leave and the second must stay silent, so the stay count remains
    // 3.
    steps(2);
    EXPECT_EQ(zone->count("leave"), 1);
    EXPECT_EQ(zone->count("stay"), 3);
}

TEST_F(Zones, ASwitchedOffColliderLeavesAndEntersAgainWhenSwitchedOn) {
    walker->setPosition({0, 0, 0});
    steps(1);
    auto* capsule = walker->get<engine::CapsuleCollider>();
    capsule->setEnabled(false);
    // Three steps with the collider off still give a single leave, because the pair is no longer
    // touching after the first.
    steps(3);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter", "stay", "leave"}));
    capsule->setEnabled(true);
    steps(1);
    EXPECT_EQ(zone->count("enter"), 2);
    auto* walkerLog = walker->get<ZoneLog>();
    // Taken before hiding, as switching the collider off may already have been reported to the
    // walker; only a change from here on counts.
    const int walkerLeaves = walkerLog->count("leave");
    walker->setActive(false);
    steps(1);
    EXPECT_EQ(zone->count("leave"), 2) << "hiding the object switches its collider off";
    EXPECT_EQ(walkerLog->count("leave"), walkerLeaves) << "a hidden object hears nothing";
}

TEST_F(Zones, ADestroyedColliderSendsNothingMore) {
    walker->setPosition({0, 0, 0});
    steps(1);
    walker->destroy();  // at the end of the next frame, after that frame's step
    // The first of these steps still finds the walker and adds the second stay. After that it is
    // gone, and no leave follows.
    steps(3);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter", "stay", "stay"}));
}

TEST_F(Zones, TheMoverSlidesAlongAWallAndStopsFlushAgainstIt) {
    walker->setPosition({0, 0, 4});
    auto* mover = walker->get<engine::CharacterMover>();
    // The moves run with no frames between them, so move() must resolve contacts itself. Along z
    // the centre goes from 4 to 4.3 to 4.6 and is then blocked, while x gains 0.1 in each of the
    // 20 calls and reaches 2.
    for (int i = 0; i < 20; ++i) mover->move({0.1f, -1.0f, 0.3f});
    glm::vec3 p = walker->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3) << "the along-wall part of the push is kept";
    // The wall is 0.2 thick around z = 5, so its near face is at 4.9; the capsule radius of 0.3
    // leaves the centre at 4.6.
    EXPECT_NEAR(p.z, 5.0f - 0.1f - 0.3f, 0.02f) << "flush against the wall's near face";
    // The scene text has no floor object, so the downward push of 1 per call is stopped at height
    // 0 by something other than a collider listed there.
    EXPECT_EQ(p.y, 0.0f) << "the floor holds the character up";
    // A check of the end position alone would find free space far beyond the thin wall, so the
    // path in between has to be tested too.
    mover->move({0, 0, 50});
    EXPECT_LT(walker->position().z, 5.0f) << "a huge push does not tunnel through";
}

TEST_F(Zones, ASwitchedOffMoverDoesNotMove) {
    auto* mover = walker->get<engine::CharacterMover>();
    mover->setEnabled(false);
    mover->move({1, 0, 0});
    // Compared exactly, since a switched-off mover must not touch the position at all.
    EXPECT_EQ(walker->position(), glm::vec3(-5, 0, 0));
}

}  // namespace
