#pragma once
// The balance shown in the wardrobe, where the restaurant's HUD is hidden: the stored balance,
// read each frame, so a purchase shows at once.

#include "platform/Component.h"
#include "platform/UI.h"

class WardrobeBalance : public engine::Component {
  public:
    engine::Ref<engine::Label> _amountText;

    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
