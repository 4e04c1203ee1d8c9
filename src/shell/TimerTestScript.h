#pragma once
// A diagnostic label counting the seconds the game has run in all its launches: only running
// time, stored when the game goes to the background or closes.

#include "platform/Component.h"
#include "platform/UI.h"

class TimerTestScript : public engine::Component {
  public:
    engine::Ref<engine::Label> _timerText;
    float _timeNow = 0.0f;  // seconds counted

    void onStart() override;
    void onStep() override;
    void onBackground() override { store(); }
    void onClosing() override { store(); }
    void fields(engine::FieldVisitor& f) override;

  private:
    void show();
    void store();
};
