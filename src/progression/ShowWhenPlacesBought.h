#pragma once
// Shows an object once every listed place is bought (its key stored and reading 0): the second
// room's sign appears when the first room is complete. It looks at start, so a room completed in
// an earlier session is there from the first frame, and then on every step until it has shown it.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"

class ShowWhenPlacesBought : public engine::Component {
  public:
    std::vector<std::string> _placeKeys;  // the places that must all be bought
    engine::ObjectRef _toShow;            // what then shows

    void onStart() override { showIfBought(); }
    void onStep() override { showIfBought(); }
    void fields(engine::FieldVisitor& f) override;
    std::string stateName() const override { return _shown ? "Shown" : "Waiting"; }

  private:
    void showIfBought();
    bool _shown = false;
};
