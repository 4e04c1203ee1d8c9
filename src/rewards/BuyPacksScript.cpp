/*
 * Counts down on each step and, once the countdown has run out, draws a number that may open one
 * of two offer panels. A purchase checks ownership, takes the price, stores the item and ends in
 * reload, which commits the preferences before the scene change. Ownership is read afresh from the
 * preferences for each draw and purchase, so no member has to be kept in step with them.
 */
#include "rewards/BuyPacksScript.h"

#include <iterator>
#include <string>

#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr std::string_view kLoadingScene = "LoadingScene";
}

// With the skin owned and no waiter hired, draw 0 falls through to 1, the waiter's panel; with
// both owned it gives -1.
int BuyPacksScript::offerFor(int draw, bool skinOwned, bool waiterHired) {
    if (draw == 0) return !skinOwned ? 0 : !waiterHired ? 1 : -1;
    if (draw == 1) return !waiterHired ? 1 : !skinOwned ? 0 : -1;
    return -1;
}

bool BuyPacksScript::skinOwned() const {
    return prefs().getInt(keys::withSuffix(keys::HasSkinPrefix, kOfferedSkin)) == 1;
}

bool BuyPacksScript::waiterHired() const { return prefs().getInt(keys::Waiter1) == 1; }

void BuyPacksScript::onStart() {
    _secsPassing = _secsToPass;
    const int prices[] = {_valueSkin, _valueGarcom};
    for (std::size_t i = 0; i < _priceTexts.size() && i < std::size(prices); ++i)
        if (_priceTexts[i]) _priceTexts[i]->text = std::to_string(prices[i]);
}

void BuyPacksScript::onStep() {
    // The step that brings the countdown to zero still returns here; the draw comes on the
    // following step.
    if (_secsPassing > 0) {
        _secsPassing -= time().deltaTime();
        return;
    }
    // One draw more than there are panels: that one shows nothing.
    const int draw = random().range(0, static_cast<int>(_panelsToBuy.size()) + 1);
    const int panel = offerFor(draw, skinOwned(), waiterHired());
    if (panel >= 0 && panel < static_cast<int>(_panelsToBuy.size()) && _panelsToBuy[panel])
        _panelsToBuy[panel]->setActive(true);
    _secsPassing = _secsToPass;
}

void BuyPacksScript::buySkin() {
    // Ownership is tested first, so the short circuit keeps the price from being taken for a skin
    // already owned.
    if (skinOwned() || !DinheirosScript::removeMoneyPlayerprefs(prefs(), _valueSkin)) return;
    prefs().setInt(keys::withSuffix(keys::HasSkinPrefix, kOfferedSkin), 1);
    prefs().setInt(keys::SkinSelected, kOfferedSkin);
    reload();
}

void BuyPacksScript::buyGarcom() {
    if (waiterHired() || !DinheirosScript::removeMoneyPlayerprefs(prefs(), _valueGarcom)) return;
    prefs().setInt(keys::Waiter1, 1);
    reload();
}

void BuyPacksScript::reload() {
    prefs().commit();
    world().loadScene(kLoadingScene);
}

std::function<void()> BuyPacksScript::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this,
        {{"buySkin", &BuyPacksScript::buySkin}, {"buyGarcom", &BuyPacksScript::buyGarcom}});
}

void BuyPacksScript::fields(engine::FieldVisitor& f) {
    f("_panelsToBuy", _panelsToBuy);
    f("_secsToPass", _secsToPass);
    f("_valueSkin", _valueSkin);
    f("_valueGarcom", _valueGarcom);
    f("_secsPassing", _secsPassing);
    f("_priceTexts", _priceTexts);
}
