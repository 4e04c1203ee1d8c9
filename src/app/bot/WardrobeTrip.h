#pragma once
// The bot's wardrobe visit: once the tutorial is done and the balance pays for the cheapest skin,
// it walks into the wardrobe (once a run, while it wears the default skin), buys the cheapest
// skin it can afford, which puts it on, and walks back out.

#include <ostream>

#include "platform/World.h"

class WardrobeTrip {
  public:
    static constexpr int kCheapestSkin = 150;  // the wardrobe's cheapest skin for money
    static constexpr double kLookSeconds =
        1.0;  // in the wardrobe before each press, as a person would

    /// The wardrobe's zone while a visit is due, else null.
    engine::SceneObject* destination(engine::World& world) const;
    /// Presses the wardrobe's buttons while it is open; true while it is (the joystick is hidden).
    bool play(engine::World& world);
    /// ", wearing skin N" once the bot bought one.
    void summary(std::ostream& out) const;

  private:
    bool _visited = false;
    bool _bought = false;
    bool _leaving = false;
    int _worn = -1;
    double _lastPress = 0;
};
