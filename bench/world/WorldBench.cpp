// The cost of one frame of the world: 1,000 objects with a trivial per-frame step and 100
// moving bodies each standing in its own trigger zone (100 overlapping pairs reported every
// step). Frames of 0.02 s, so every frame runs exactly one physics step.

#include <benchmark/benchmark.h>

#include "platform/Physics.h"
#include "support/TestWorld.h"

namespace {

class Ticker : public engine::Component {
  public:
    int ticks = 0;
    void onStep() override { ++ticks; }
};

class ZoneCounter : public engine::Component {
  public:
    int stays = 0;
    void onTriggerStay(engine::Collider&) override { ++stays; }
};

void FrameWith1000ObjectsAnd100TriggerPairs(benchmark::State& state) {
    testing_support::TestWorld t;
    engine::WorldRuntime& world = t.world();
    for (int i = 0; i < 1000; ++i) world.createObject("Object" + std::to_string(i)).add<Ticker>();
    for (int i = 0; i < 100; ++i) {
        glm::vec3 place{static_cast<float>(i % 10) * 4, 0, static_cast<float>(i / 10) * 4};
        engine::SceneObject& zone = world.createObject("Zone" + std::to_string(i));
        zone.setPosition(place);
        auto& box = zone.add<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 1, 2};
        zone.add<ZoneCounter>();
        engine::SceneObject& walker = world.createObject("Walker" + std::to_string(i));
        walker.setPosition(place);
        walker.add<engine::SphereCollider>().moving = true;
    }
    t.frames(2, 0.02);
    for (auto _ : state) world.frame(0.02);
    auto zones = world.findComponents<ZoneCounter>();
    if (zones.empty() || zones.front()->stays == 0)
        state.SkipWithError("the zones reported nothing");
}
BENCHMARK(FrameWith1000ObjectsAnd100TriggerPairs)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
