#pragma once
// A cash suitcase a paying customer sometimes leaves beside the table: it lies on the floor for
// its lifetime, and walking onto it opens the shared suitcase panel (OpenSuitcaseScript on the
// object tagged "MonetizationManager") and takes it off the floor.

#include "platform/Component.h"

class MoneySuitcaseScript : public engine::Component {
  public:
    float _amountOfTime = 15.0f;  // seconds left on the floor

    /// Plays the suitcase's sound.
    void onCreated() override;
    void onStep() override;
    void onTriggerEnter(engine::Collider& other) override;
    void fields(engine::FieldVisitor& f) override;
};
