#pragma once
// The frame-rate label: once per _hudRefreshRate seconds of real time (also while the game is
// paused) it shows the rate of the last single frame, "FPS: " + whole frames per second.

#include "platform/Component.h"
#include "platform/UI.h"

class FPSShowScript : public engine::Component {
  public:
    engine::Ref<engine::Label> _fpsText;
    float _hudRefreshRate = 1.0f;  // real seconds between two updates
    float _timer = 0.0f;           // real time of the next update

    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
