/*
 * Washes plates on two separate countdowns, one for the player and one shared by the dishwashers,
 * both run by washedOne(). Staying in the zone drives the work: each stay call takes one step's
 * time off the visitor's timer, and a finished plate is reported to that visitor's own component.
 * The stored tutorial keys decide whether the player may wash and when the washing step counts as
 * done.
 */
#include "dining/WashDishesScript.h"

#include "core/AudioManager.h"
#include "core/Refusal.h"
#include "core/Sounds.h"
#include "core/StaffJobs.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "core/TutorialRequest.h"
#include "dining/GrabMoneyScript.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/SurgirPratosScript.h"

void WashDishesScript::onStart() {
    saveTimeToWash = timeToWash;
    saveTimeNPCToWash = timeToWash;
    audioMan = AudioManager::find(world());
}

void WashDishesScript::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& visitor = other.sceneObject();
    auto* plates = visitor.compareTag(tags::Player) ? visitor.get<SurgirPratosScript>() : nullptr;
    if (plates && plates->_numberPlateOn == SurgirPratosScript::kDirtyStack && !opensForPlayer())
        feelRefusal(world(), &sceneObject());
}

void WashDishesScript::onTriggerStay(engine::Collider& other) {
    engine::SceneObject& visitor = other.sceneObject();
    if (visitor.compareTag(tags::Player) && opensForPlayer()) {
        washForPlayer(visitor);
    } else if (visitor.compareTag(tags::NPCDishes)) {
        // The bar is the player's: a dishwasher, washing or not, leaves it as it is.
        auto* dishwasher = visitor.get<DishwasherAgent>();
        // The order of the tests matters: an idle dishwasher must not run the shared timer. When
        // several wash together, each call shortens it, and the one that brings it to zero gets
        // the plate.
        if (dishwasher && dishwasher->isWashing() && washedOne(saveTimeNPCToWash))
            dishwasher->plateWashed();
    } else {
        showBar(false);
    }
}

bool WashDishesScript::opensForPlayer() const {
    // The search for cash in the world runs only while the stored step does not read 1.
    return prefs().getInt(keys::Arrow3) == 1 || world().findComponents<GrabMoneyScript>().empty();
}

bool WashDishesScript::washedOne(float& timeLeft) {
    timeLeft -= time().deltaTime();
    if (timeLeft > 0) return false;
    // Restarts in full, dropping any overshoot: with 0.1 s left, a step of 0.25 s finishes the
    // plate and the next one again takes all of timeToWash.
    timeLeft = timeToWash;
    return true;
}

void WashDishesScript::washForPlayer(engine::SceneObject& player) {
    auto* plates = player.get<SurgirPratosScript>();
    if (!plates || plates->_numberPlateOn != SurgirPratosScript::kDirtyStack) {
        showBar(false);
        return;
    }
    showBar(true);
    if (_barraSlider) _barraSlider->value += time().deltaTime();
    if (!washedOne(saveTimeToWash)) return;
    // Requiring Arrow3 first keeps the tutorial steps in order; a plate washed earlier leaves
    // Arrow4 open for a later one.
    if (prefs().getInt(keys::Arrow3) == 1 && prefs().getInt(keys::Arrow4) == 0) {
        TutorialRequest::canAnim = true;
        prefs().setInt(keys::Arrow4, 1);
    }
    if (_barraSlider) _barraSlider->value = 0;
    plates->washDish();
    if (audioMan) audioMan->Play(sounds::PiaSound);
}

void WashDishesScript::onTriggerLeave(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player)) return;
    showBar(false);
    // The timer and the bar are reset together so they agree on the next visit; the dishwashers'
    // timer keeps its progress.
    saveTimeToWash = timeToWash;
    if (_barraSlider) _barraSlider->value = 0;
}

void WashDishesScript::showBar(bool shown) {
    if (_barraSlider) _barraSlider->sceneObject().setActive(shown);
}

void WashDishesScript::fields(engine::FieldVisitor& f) {
    f("timeToWash", timeToWash);
    f("saveTimeToWash", saveTimeToWash);
    f("saveTimeNPCToWash", saveTimeNPCToWash);
    f("_barraSlider", _barraSlider);
}
