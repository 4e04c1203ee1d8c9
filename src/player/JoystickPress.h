#pragma once
// The move hint: hidden at start once dismissed; the first step of each launch plays its
// end animation, and six seconds later the hint is dismissed for good ("IndicationMove" = 1).

#include "platform/Animation.h"
#include "platform/Component.h"
#include "player/UpDownMovement.h"

class JoystickPress : public engine::Component {
  public:
    static constexpr double kHintSeconds =
        6.0;  // scaled game time between the first step and hiding

    engine::ObjectRef _IndicationOB;                  // the hint shown to a new player
    engine::Ref<engine::Animator> _indicationOBAnim;  // receives "EndAnim"
    engine::Ref<UpDownMovement> upDownMov;
    bool canDo = false;  // the hint sequence has started this launch

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    engine::Sequence dismissHint();
};
