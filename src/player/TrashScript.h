#pragma once
// The bin: food thrown away here leaves the player holding one dirty plate.

#include "platform/Component.h"

class TrashScript : public engine::Component {
  public:
    /// The player standing here with food: the food goes, one dirty plate is left in the hands.
    void onTriggerStay(engine::Collider& other) override;
};
