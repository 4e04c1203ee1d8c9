#pragma once
// What a character carries, as one plate code, and the plate models shown in its hands:
// 999 empty hands, 0 a stack of dirty plates, 1 to 8 one plate of food kind code - 1.

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class SurgirPratosScript : public engine::Component {
  public:
    static constexpr int kEmptyHands = 999;
    static constexpr int kDirtyStack = 0;
    static constexpr double kMaxObSeconds = 1.5;  // how long the full-stack indicator stays up

    std::vector<engine::ObjectRef>
        platesHoldGO;  // food models by plate code; entry 0 is never shown
    std::vector<engine::ObjectRef>
        dirtyPlates;                      // dirty plates bottom first; the length is the capacity
    int numberDirtyPlateOn = 0;           // index of the top dirty plate shown
    int _numberPlateOn = kEmptyHands;     // the plate code
    engine::ObjectRef _maxOb;             // the full-stack indicator above the character
    engine::ObjectRef MyCameraTransform;  // the main camera, found at start
    engine::ObjectRef _maxObFor;          // the indicator's placement, taken at start

    /// Takes a plate of food (replacing any food carried); refused while carrying dirty plates.
    void grabPlate(int numberPlate);
    /// Empties the hands of food; dirty plate models are left alone.
    void grabNothing();
    /// Adds one dirty plate to empty hands or a stack that is not full; nothing with food.
    void grabDirtyPlates();
    /// Removes the top dirty plate; the last one empties the hands.
    void washDish();
    /// Shows the full-stack indicator for 1.5 s unless it is already shown.
    void maxObNow();
    /// True when one more dirty plate would not fit on what is carried now.
    bool isStackFull() const;

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    engine::Sequence hideMaxObLater();
};
