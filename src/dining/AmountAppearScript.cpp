/*
 * Counts the label's remaining time down frame by frame and destroys its object at zero. The
 * facing is copied once, at start, so a later camera turn doesn't change it.
 */
#include "dining/AmountAppearScript.h"

#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"

void AmountAppearScript::onStart() {
    if (auto* camera = world().findWithTag(tags::MainCamera))
        sceneObject().setForward(camera->forward());
}

void AmountAppearScript::onStep() {
    amountTimeDisappear -= time().deltaTime();
    if (amountTimeDisappear <= 0) sceneObject().destroy();
}

// Keeps the sum even when no child label exists to show it.
void AmountAppearScript::showAmount(int total) {
    amount = total;
    if (auto* label = sceneObject().getInChildren<engine::Label>())
        label->text = "+" + std::to_string(total);
}

void AmountAppearScript::fields(engine::FieldVisitor& f) {
    f("amountTimeDisappear", amountTimeDisappear);
    f("amount", amount);
}
