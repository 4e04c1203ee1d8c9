#pragma once
// Removes its object after a number of seconds of game time (for short-lived spawned shapes).

#include "platform/Component.h"

namespace engine {

class Lifetime : public Component {
  public:
    float seconds = 5.0f;  // counted from the object's start
    void onStep() override;
    void fields(FieldVisitor& f) override;

  private:
    float _age = 0;
};

}  // namespace engine
