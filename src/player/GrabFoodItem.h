#pragma once
// A food counter: the player who walks into its zone takes a plate of its food, and so does a
// waiter sent for this food, entering or standing in the zone.

#include "platform/Component.h"

class GrabFoodItem : public engine::Component {
  public:
    int _plateNumber = 1;  // the plate code handed out, 1 to 6

    /// The player entering: the first visit completes the tutorial's first step, then the plate is
    /// taken.
    void onTriggerEnter(engine::Collider& other) override;
    /// A waiter sent for this food takes it and walks it to its table.
    void onTriggerStay(engine::Collider& other) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void handToWaiter(engine::SceneObject& visitor);
};
