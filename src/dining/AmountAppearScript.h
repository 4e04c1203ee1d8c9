#pragma once
// The short-lived "+N" label that pops up where cash was picked up; it faces the camera. Cash
// picked up while one still shows counts on: the next label takes over its sum and its place.

#include "platform/Component.h"

class AmountAppearScript : public engine::Component {
  public:
    float amountTimeDisappear = 1.0f;  // seconds until the label removes itself
    int amount = 0;                    // the sum it shows; 0 once a newer label took it over

    /// Shows "+total" on the label's text.
    void showAmount(int total);

    /// Turns the label to the main camera's forward direction.
    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
