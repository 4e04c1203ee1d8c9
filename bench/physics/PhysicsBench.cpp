// The cost of one fixed physics step in a restaurant-sized scene, and of one walking move.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "platform/Log.h"

namespace engine::physics {
namespace {

// 100 static box zones with a moving circle inside each, on a 10 x 10 grid 3 m apart, and 200
// static solid boxes (tables, counters, walls) spread in between.
struct Scene {
    Scene() : world(quietLog()) {
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                glm::vec2 at{3.0f * static_cast<float>(column), 3.0f * static_cast<float>(row)};
                BodyId zone = world.addBody(BodyKind::Static, at, 0.0f);
                world.addCollider(zone, Box{{0, 0}, {0.8f, 0.8f}, 0}, true, zones.size());
                zones.push_back(zone);
                BodyId walker = world.addBody(BodyKind::Moving, at, 0.0f);
                world.addCollider(walker, Circle{{0, 0}, 0.3f}, false, 1000 + walkers.size());
                walkers.push_back(walker);
                for (glm::vec2 offset : {glm::vec2(1.5f, 0.0f), glm::vec2(0.0f, 1.5f)}) {
                    BodyId obstacle = world.addBody(BodyKind::Static, at + offset, 0.3f);
                    world.addCollider(obstacle, Box{{0, 0}, {0.4f, 0.3f}, 0}, false, 5000);
                }
            }
        }
        world.step(kDt);
    }

    static Log& quietLog() {
        static Log log;
        log.setEchoToStderr(false);
        return log;
    }

    static constexpr float kDt = 0.02f;
    PhysicsWorld world;
    std::vector<BodyId> zones, walkers;
};

std::uint64_t walkStays(const TriggerEvents& events) {
    std::uint64_t sum = 0;
    for (const TriggerPair& pair : events.stayed) sum += pair.triggerData ^ pair.otherData;
    return sum;
}

// Every circle stands still inside its zone: 100 stays each step.
void StepWithStandingCircles(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        const TriggerEvents& events = scene.world.step(Scene::kDt);
        benchmark::DoNotOptimize(walkStays(events));
    }
}
BENCHMARK(StepWithStandingCircles)->Repetitions(10)->ReportAggregatesOnly(true);

// Every circle moves a little inside its zone before the step, as walking characters do.
void StepWithWalkingCircles(benchmark::State& state) {
    Scene scene;
    float phase = 0.0f;
    for (auto _ : state) {
        phase = phase > 0.3f ? -0.3f : phase + 0.01f;
        for (std::size_t i = 0; i < scene.walkers.size(); ++i) {
            glm::vec2 home = *scene.world.position(scene.zones[i]);
            scene.world.setTransform(scene.walkers[i], home + glm::vec2(phase, 0.0f), 0.0f);
        }
        const TriggerEvents& events = scene.world.step(Scene::kDt);
        benchmark::DoNotOptimize(walkStays(events));
    }
}
BENCHMARK(StepWithWalkingCircles)->Repetitions(10)->ReportAggregatesOnly(true);

// One frame of walking (0.1 m) back and forth into an obstacle's corner.
void MoveCharacterAlongAnObstacle(benchmark::State& state) {
    Scene scene;
    BodyId walker = scene.walkers[0];
    float direction = 1.0f;
    for (auto _ : state) {
        glm::vec2 at = *scene.world.moveCharacter(walker, {0.1f * direction, 0.05f * direction});
        if (at.x > 1.5f || at.x < -0.5f) direction = -direction;
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(MoveCharacterAlongAnObstacle)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine::physics
