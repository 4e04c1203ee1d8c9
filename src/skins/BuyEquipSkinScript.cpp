/*
 * Runs the button of one wardrobe entry, choosing between equipping, paying with coins and
 * counting advertisement presses. Ownership and payment are left to AllSkinsEquipEquipped, whose
 * refresh sets bought and so decides the branch of the next press. Coin presses share _askedAt as
 * a timer: buyForCoins() stamps it for a question or a refusal, and onStep() clears it when the
 * time is up. Advertisement presses are kept in the preferences, so progress outlasts the visit.
 */
#include "skins/BuyEquipSkinScript.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "core/DinheirosScript.h"
#include "core/Refusal.h"
#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "skins/AllSkinsEquipEquipped.h"

std::string BuyEquipSkinScript::adKey() const {
    return keys::withSuffix(keys::SkinAdsPrefix, _numberSkin);
}

void BuyEquipSkinScript::onStart() {
    // Taken before anything recolours the label, since showPrice() restores this colour after a
    // refusal has turned it red.
    if (_priceText) _priceColour = _priceText->color;
    if (!adSkin) {
        showPrice();
        return;
    }
    const std::string key = adKey();
    if (prefs().hasKey(key))
        tick(prefs().getInt(key));
    else
        prefs().setInt(key, 0);
    if (prefs().getInt(key) >= kAdPresses) {
        log().info("lol");
        if (_gameOBAds) _gameOBAds->setActive(false);
    }
    log().info("lol2");
}

void BuyEquipSkinScript::clickToMakeSomethinSkin() {
    if (!_allSkinsEquip) return;
    // Ownership is tested first, so an unlocked advertisement skin or a paid one is equipped
    // without another press being counted or charged.
    if (bought) {
        _allSkinsEquip->equipSkin(_numberSkin);
        return;
    }
    if (!adSkin) {
        buyForCoins();
        return;
    }
    const std::string key = adKey();
    const int presses = prefs().getInt(key);
    // The stored count is the one before this press: 0 becomes 1, 1 becomes 2, and 2 meets
    // kAdPresses - 1, so 3 is stored and the skin unlocked.
    if (presses >= kAdPresses - 1) {
        prefs().setInt(key, kAdPresses);
        _allSkinsEquip->equipSkin(_numberSkin);
        requestAdvertisement();
        if (_gameOBAds) _gameOBAds->setActive(false);
    } else {
        prefs().setInt(key, presses + 1);
        requestAdvertisement();
        tick(presses + 1);
    }
}

void BuyEquipSkinScript::onStep() {
    // An unanswered question, or the missing amount, turns back into the price.
    if (_askedAt > 0 && time().realTimeSinceStartup() - _askedAt > kConfirmSeconds) {
        _askedAt = 0;
        confirming = false;
        showPrice();
    }
}

void BuyEquipSkinScript::buyForCoins() {
    // One question at a time: pressing another skin takes back any other entry's.
    for (BuyEquipSkinScript* other : world().findComponents<BuyEquipSkinScript>())
        if (other != this && other->_askedAt > 0) {
            other->_askedAt = 0;
            other->confirming = false;
            other->showPrice();
        }
    // A price equal to the balance is refused too, matching the wallet's rule, hence the + 1
    // below: price 100 with balance 50 shows "-51", with balance 100 "-1".
    if (DinheirosScript::balance(prefs()) <= _priceSkin) {
        // Refused: the price shakes and says how much is missing.
        confirming = false;
        if (_priceText) {
            // The card has room for a number only: the coins missing, in red, for a moment.
            _priceText->color = kMissingColour;
            _priceText->text =
                "-" + std::to_string(_priceSkin - DinheirosScript::balance(prefs()) + 1);
        }
        feelRefusal(world(), _priceText ? &_priceText->sceneObject() : nullptr);
        // Stamped although nothing is asked, so onStep() puts the price and its colour back after
        // kConfirmSeconds.
        _askedAt = time().realTimeSinceStartup();
        return;
    }
    if (!confirming) {
        confirming = true;
        _askedAt = time().realTimeSinceStartup();
        if (_priceText) {
            std::string question = engine::localize(services(), "ui_skin_confirm");
            if (const std::size_t at = question.find("{0}"); at != std::string::npos)
                question.replace(at, 3, std::to_string(_priceSkin));
            _priceText->text = question;
        }
        return;
    }
    // The question is closed before paying, so the label shows the price again whatever
    // buySkinAndEquip() does.
    confirming = false;
    showPrice();
    _allSkinsEquip->buySkinAndEquip(_numberSkin, _priceSkin);
}

void BuyEquipSkinScript::showPrice() {
    if (!_priceText) return;
    _priceText->text = std::to_string(_priceSkin);
    _priceText->color = _priceColour;
}

void BuyEquipSkinScript::tick(int count) {
    // Clamping keeps the loop inside _ticksOBS when the count exceeds the pictures wired to the
    // entry; a count of 0 draws none.
    const int done = std::clamp(count, 0, static_cast<int>(_ticksOBS.size()));
    for (int i = 0; i < done; ++i)
        if (_ticksOBS[i]) _ticksOBS[i]->picture = tickSprite;
}

void BuyEquipSkinScript::requestAdvertisement() {
    // Nothing is pending, so a watched advertisement pays no money: the press was the reward.
    if (!_adsMan) return;
    _adsMan->amountToEarnReward = 0;
    _adsMan->seeAdSkin();
}

std::function<void()> BuyEquipSkinScript::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this, {{"clickToMakeSomethinSkin", &BuyEquipSkinScript::clickToMakeSomethinSkin}});
}

void BuyEquipSkinScript::fields(engine::FieldVisitor& f) {
    f("_numberSkin", _numberSkin);
    f("_priceSkin", _priceSkin);
    f("adSkin", adSkin);
    f("_allSkinsEquip", _allSkinsEquip);
    f("_priceText", _priceText);
    f("_adsMan", _adsMan);
    f("_ticksOBS", _ticksOBS);
    f("tickSprite", tickSprite);
    f("bought", bought);
    f("_gameOBAds", _gameOBAds);
    f("confirming", confirming);
}
