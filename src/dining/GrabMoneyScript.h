#pragma once
// A cash piece on the floor: the player walking over it banks its value; left alone it fades
// out and vanishes, and its money is lost.

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Fields.h"

class GrabMoneyScript : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 0.5f;     // the fade-out plays in the last half second
    static constexpr float kLabelMinHeight = 0.5f;  // the pop-up label appears at a world height
    static constexpr float kLabelMaxHeight = 2.5f;  // drawn in this range

    engine::ObjectRef _dinheiroOB;     // the piece's root, destroyed at pickup or expiry
    int _amountMoney = 0;              // banked at pickup
    float _secondsToDisappear = 0.0f;  // shortest lifetime
    engine::Ref<engine::Animator> _animatorMoney;  // gets "Sumir" for the fade-out
    engine::TemplateRef _prefabAmountAppear;       // the pop-up label
    float _realSecondsDisappear = 1.0f;            // remaining lifetime
    bool sumir = false;                            // the fade-out has started

    /// Draws the lifetime in [_secondsToDisappear, _secondsToDisappear + 1].
    void onStart() override;
    /// Counts the lifetime down: fades out, then removes the piece.
    void onStep() override;
    /// The player walking in banks the value, with a sound and a pop-up label that counts on
    /// from one still showing.
    void onTriggerEnter(engine::Collider& other) override;
    /// Banks the value with its sound and label and removes the piece; false once already banked.
    /// The player's pickup and the cashier's both come here.
    bool bank();
    void fields(engine::FieldVisitor& f) override;

  private:
    /// The "+N" label, counting on from one still showing.
    void showLabel();
    bool _pickedUp = false;  // banked already: a second report in the same frame pays nothing
};
