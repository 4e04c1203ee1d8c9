#include "dining/AmountAppearScript.h"

#include "platform/Fields.h"
#include "platform/Time.h"
#include "platform/World.h"

void AmountAppearScript::onStart() {
    if (auto* camera = world().findWithTag("MainCamera")) sceneObject().setForward(camera->forward());
}

void AmountAppearScript::onStep() {
    amountTimeDisappear -= time().deltaTime();
    if (amountTimeDisappear <= 0) sceneObject().destroy();
}

void AmountAppearScript::fields(engine::FieldVisitor& f) { f("amountTimeDisappear", amountTimeDisappear); }
