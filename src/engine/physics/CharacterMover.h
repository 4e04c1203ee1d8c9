#pragma once
// Moves a circle through the floor plan, sliding along the solid colliders of Static bodies.

#include <box2d/box2d.h>

#include <optional>
#include <vector>

namespace engine::physics {

class CharacterMover {
  public:
    /// Each sub-step moves at most this fraction of the radius, so no wall can be skipped.
    static constexpr float kSubStepFraction = 0.25f;
    /// Longer moves are refused: they are teleports, not walking.
    static constexpr int kMaxSubSteps = 10000;

    /// How far the circle reaches into an obstacle, and the unit normal along which it gets out.
    struct Contact {
        b2Vec2 normal;
        float depth;
    };

    /// Searches the world's static solid colliders (sensors are triggers and never block).
    explicit CharacterMover(const b2World& world) : _world(world) {}

    /// Moves a circle of the given radius centred at centre by displacement, ignoring the
    /// fixtures of self; returns the new centre, or nullopt when the move needs too many sub-steps.
    std::optional<b2Vec2> move(const b2Body& self, b2Vec2 centre, float radius,
                               b2Vec2 displacement);

  private:
    class Collector final : public b2QueryCallback {
      public:
        std::vector<const b2Fixture*> found;
        bool ReportFixture(b2Fixture* fixture) override;
    };

    /// Pushes the circle out of every blocking fixture it overlaps.
    b2Vec2 depenetrate(const b2Body& self, b2Vec2 centre, float radius);

    const b2World& _world;
    Collector _collector;
    std::vector<Contact> _contacts;
};

}  // namespace engine::physics
