#pragma once
// The short-lived "+N" label that pops up where cash was picked up; it faces the camera.

#include "platform/Component.h"

class AmountAppearScript : public engine::Component {
public:
    float amountTimeDisappear = 1.0f;  // seconds until the label removes itself

    /// Turns the label to the main camera's forward direction.
    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
