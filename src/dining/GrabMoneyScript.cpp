/*
 * Runs a cash piece from its random lifetime to one of two ends. In onStep() the time runs out and
 * the piece goes without paying; in bank() the value is added to the stored money and the piece
 * goes at once. The player's trigger leads into bank(), which guards itself with _pickedUp because
 * it can also be called directly.
 */
#include "dining/GrabMoneyScript.h"

#include "core/AnimatorParams.h"
#include "core/AudioManager.h"
#include "core/DinheirosScript.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "core/TutorialRequest.h"
#include "dining/AmountAppearScript.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"

void GrabMoneyScript::onStart() {
    _realSecondsDisappear = random().range(_secondsToDisappear, _secondsToDisappear + 1.0f);
}

void GrabMoneyScript::onStep() {
    _realSecondsDisappear -= time().deltaTime();
    // With 0.52 s left, a step of 0.03 s leaves 0.49 and starts the fade; sumir then keeps later
    // steps from setting it again.
    if (_realSecondsDisappear <= kFadeSeconds && !sumir) {
        sumir = true;
        if (_animatorMoney) _animatorMoney->setBool(anim::Sumir, true);
    }
    if (_realSecondsDisappear <= 0 && _dinheiroOB) _dinheiroOB->destroy();
}

void GrabMoneyScript::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player) || _pickedUp) return;
    // Only the player's own pickup completes this tutorial step; a direct call to bank() leaves
    // the key alone.
    if (prefs().getInt(keys::Arrow3) == 0) {
        TutorialRequest::canAnim = true;
        prefs().setInt(keys::Arrow3, 1);
    }
    bank();
}

bool GrabMoneyScript::bank() {
    if (_pickedUp) return false;
    _pickedUp = true;
    if (auto* audio = AudioManager::find(world())) audio->Play(sounds::MoneyDropSound);
    showLabel();
    DinheirosScript::addMoneyPlayerprefs(prefs(), _amountMoney);
    if (_dinheiroOB) _dinheiroOB->destroy();
    return true;
}

void GrabMoneyScript::showLabel() {
    const glm::vec3 here = sceneObject().position();
    glm::vec3 at{here.x, random().range(kLabelMinHeight, kLabelMaxHeight), here.z};
    int total = _amountMoney;
    for (AmountAppearScript* shown : world().findComponents<AmountAppearScript>()) {
        if (shown->amount == 0) continue;  // taken over already, going this frame
        total += shown->amount;
        at = shown->sceneObject().position();
        // Zeroed before removal so that a further piece banked in the same frame cannot add this
        // amount twice. A label showing 5 and a piece worth 3 give one new label of 8 at the old
        // label's place.
        shown->amount = 0;
        shown->sceneObject().destroy();
    }
    engine::SceneObject* label = world().spawn(_prefabAmountAppear, at);
    if (auto* counting = label ? label->get<AmountAppearScript>() : nullptr)
        counting->showAmount(total);
}

void GrabMoneyScript::fields(engine::FieldVisitor& f) {
    f("_dinheiroOB", _dinheiroOB);
    f("_amountMoney", _amountMoney);
    f("_secondsToDisappear", _secondsToDisappear);
    f("_animatorMoney", _animatorMoney);
    f("_prefabAmountAppear", _prefabAmountAppear);
    f("_realSecondsDisappear", _realSecondsDisappear);
    f("sumir", sumir);
}
