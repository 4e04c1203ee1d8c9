#pragma once
// The restaurant door: opens while the player is in its zone. Customers do not open it.

#include "platform/Animation.h"
#include "platform/Component.h"

class AudioManager;

class OpenDoorScript : public engine::Component {
  public:
    engine::Ref<engine::Animator> _animDoor;  // the door's animator ("Open")
    engine::Ref<AudioManager> audioMan;       // found at start

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;
    void fields(engine::FieldVisitor& f) override;
};
