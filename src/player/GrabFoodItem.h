#pragma once
// A food counter: the player who walks into its zone takes a plate of its food.

#include "platform/Component.h"

class GrabFoodItem : public engine::Component {
public:
    int _plateNumber = 1;  // the plate code handed out, 1 to 6

    /// The player entering: the first visit completes the tutorial's first step, then the plate is taken.
    void onTriggerEnter(engine::Collider& other) override;
    void fields(engine::FieldVisitor& f) override;
};
