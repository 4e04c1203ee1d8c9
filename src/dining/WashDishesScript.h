#pragma once
// A sink: the player standing in its zone with dirty plates washes them one at a time while a
// progress bar fills. Until the tutorial's cash step ("arrow3") is done it keeps the player's
// plates while cash lies on the floor, so the cash is picked up first; with none left (missed, or
// the plate came from the bin) it washes, so dirty hands never lock a newcomer out, and the
// tutorial's washing step waits for the cash step. Dishwashers wash here too, on a timer of their
// own that all of them share.

#include "platform/Component.h"
#include "platform/UI.h"

class AudioManager;

class WashDishesScript : public engine::Component {
  public:
    float timeToWash = 1.0f;                   // seconds to wash one plate
    float saveTimeToWash = 0.0f;               // time left on the player's current plate
    float saveTimeNPCToWash = 0.0f;            // time left on the dishwashers' current plate
    engine::Ref<engine::Slider> _barraSlider;  // the progress bar over the sink
    engine::Ref<AudioManager> audioMan;        // found at start

    void onStart() override;
    /// Whether the player may wash now: after the tutorial's cash step, or with no cash to pick up.
    bool opensForPlayer() const;
    /// The player bringing dirty plates while the sink keeps them feels the refusal.
    void onTriggerEnter(engine::Collider& other) override;
    /// The player with dirty plates washes, and so does a dishwasher in its washing state; anyone
    /// else but a dishwasher hides the bar.
    void onTriggerStay(engine::Collider& other) override;
    /// The player stepping out loses the progress on the current plate.
    void onTriggerLeave(engine::Collider& other) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void washForPlayer(engine::SceneObject& player);
    /// Counts a washing timer down by the step; true when a plate is done (the timer restarts).
    bool washedOne(float& timeLeft);
    void showBar(bool shown);
};
