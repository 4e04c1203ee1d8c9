/*
 * Keeps what a character carries as one number and switches the hand models to match. Food and a
 * dirty stack exclude each other: grabPlate refuses over a stack and grabDirtyPlates ignores food,
 * so going from food to dirty plates takes grabNothing first. Other components read
 * `_numberPlateOn` directly; change it through these methods, or the models and the code drift
 * apart.
 */
#include "player/SurgirPratosScript.h"

#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/World.h"

namespace {

void show(const engine::ObjectRef& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void SurgirPratosScript::grabPlate(int numberPlate) {
    if (_numberPlateOn == kDirtyStack) return;
    _numberPlateOn = numberPlate;
    for (std::size_t i = 0; i < platesHoldGO.size(); ++i)
        show(platesHoldGO[i], static_cast<int>(i) == numberPlate);
}

void SurgirPratosScript::grabNothing() {
    _numberPlateOn = kEmptyHands;
    for (auto& plate : platesHoldGO) show(plate, false);
}

void SurgirPratosScript::grabDirtyPlates() {
    if (dirtyPlates.empty()) return;  // a character without dirty plate models cannot hold any
    if (_numberPlateOn == kEmptyHands) {
        _numberPlateOn = kDirtyStack;
        numberDirtyPlateOn = 0;
        show(dirtyPlates[0], true);
    } else if (_numberPlateOn == kDirtyStack && !isStackFull()) {
        // The index is one less than the number of plates held: a third plate makes it 2.
        ++numberDirtyPlateOn;
        show(dirtyPlates[numberDirtyPlateOn], true);
    }
}

void SurgirPratosScript::washDish() {
    if (_numberPlateOn != kDirtyStack) return;
    if (numberDirtyPlateOn < static_cast<int>(dirtyPlates.size()))
        show(dirtyPlates[numberDirtyPlateOn], false);
    // Below 0 the last plate is gone. The index goes back to 0 so that it stays a valid position
    // while the hands are empty.
    if (--numberDirtyPlateOn < 0) {
        numberDirtyPlateOn = 0;
        _numberPlateOn = kEmptyHands;
    }
}

bool SurgirPratosScript::isStackFull() const {
    // Without a stack, only a character that has no dirty plate models counts as full.
    if (_numberPlateOn != kDirtyStack) return dirtyPlates.empty();
    return numberDirtyPlateOn >= static_cast<int>(dirtyPlates.size()) - 1;
}

void SurgirPratosScript::maxObNow() {
    // A call while the indicator is up neither starts a second timer nor extends the first.
    if (!_maxOb || _maxOb->activeSelf()) return;
    _maxOb->setActive(true);
    startSequence(hideMaxObLater());
}

engine::Sequence SurgirPratosScript::hideMaxObLater() {
    co_await engine::wait(kMaxObSeconds);
    show(_maxOb, false);
}

void SurgirPratosScript::onStart() {
    MyCameraTransform = world().findWithTag(tags::MainCamera);
    _maxObFor = _maxOb;
}

void SurgirPratosScript::onStep() {
    // The indicator turns with the camera so that it always faces the screen.
    if (_maxObFor && MyCameraTransform) _maxObFor->setForward(MyCameraTransform->forward());
}

void SurgirPratosScript::fields(engine::FieldVisitor& f) {
    f("platesHoldGO", platesHoldGO);
    f("dirtyPlates", dirtyPlates);
    f("numberDirtyPlateOn", numberDirtyPlateOn);
    f("_numberPlateOn", _numberPlateOn);
    f("_maxOb", _maxOb);
    f("MyCameraTransform", MyCameraTransform);
    f("_maxObFor", _maxObFor);
}
