#pragma once
// A physics world with a quiet log that keeps its error lines, and shorthands for the usual
// bodies: a static box zone and a moving circle.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "platform/Log.h"

namespace engine::physics {

template <class Tag>
void PrintTo(const Handle<Tag>& id, std::ostream* out) {
    *out << '#' << id.index << '.' << id.generation;
}

inline void PrintTo(const TriggerPair& pair, std::ostream* out) {
    *out << "{trigger ";
    PrintTo(pair.trigger, out);
    *out << " (" << pair.triggerData << "), other ";
    PrintTo(pair.other, out);
    *out << " (" << pair.otherData << ")}";
}

class PhysicsFixture : public ::testing::Test {
  protected:
    PhysicsFixture() {
        log.setEchoToStderr(false);
        log.addSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        });
    }

    struct Placed {
        BodyId body;
        ColliderId collider;
    };

    /// A static box at centre (half extents half, rotated by angle).
    Placed addStaticBox(glm::vec2 centre, glm::vec2 half, bool trigger, std::uint64_t data,
                        float angle = 0.0f) {
        BodyId body = world.addBody(BodyKind::Static, centre, angle);
        return {body, world.addCollider(body, Box{{0.0f, 0.0f}, half, 0.0f}, trigger, data)};
    }

    /// A moving body with one circle collider centred on it.
    Placed addMovingCircle(glm::vec2 centre, float radius, bool trigger, std::uint64_t data) {
        BodyId body = world.addBody(BodyKind::Moving, centre, 0.0f);
        return {body, world.addCollider(body, Circle{{0.0f, 0.0f}, radius}, trigger, data)};
    }

    Log log;
    std::vector<std::string> errors;
    PhysicsWorld world{log};
};

}  // namespace engine::physics
