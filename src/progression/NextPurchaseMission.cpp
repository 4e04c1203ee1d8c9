/*
 * Recomputes the mission card on each step once the tutorial's stored flag reads 1. nextPurchase
 * scans the world's places and keeps the lowest purchaseOrder, and onStep turns that place and the
 * wallet's balance into the card's text. No choice is remembered between steps, so a purchase or a
 * payment shows up on the next one.
 */
#include "progression/NextPurchaseMission.h"

#include <algorithm>

#include "core/AnimatorParams.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "dining/SecondSeat.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "progression/DesbloquearLugares.h"
#include "progression/SecondRoom.h"

// Pairs compare by group first and amount second: a table with 500 left, {0, 500}, comes before a
// menu level with 50 left, {1, 50}. The later group is tested first, so a second seat lands in
// group 2 even if its key starts with "mesa".
std::pair<int, int> NextPurchaseMission::purchaseOrder(const DesbloquearLugares& place) {
    const std::string& key = place._nameOfPlace;
    // The second seats and the second room's places (shown once the first room is complete) last.
    const bool later = seats::isUpgradeKey(key) || second_room::isPlaceKey(key);
    const bool tableOrStation = key.starts_with("mesa") || key == keys::PlaceBarbecue ||
                                key == keys::PlaceItalian || key == keys::PlaceSushi ||
                                key == keys::PlaceDessert || key == keys::PlaceCoffee;
    return {later ? 2 : tableOrStation ? 0 : 1, place._quantiaDeDinheiro};
}

DesbloquearLugares* NextPurchaseMission::nextPurchase(engine::World& world) {
    DesbloquearLugares* next = nullptr;
    for (DesbloquearLugares* place : world.findComponents<DesbloquearLugares>()) {
        if (place->bought || place->_seeADToBuy) continue;
        // The strict comparison keeps the place found first when two rank equal.
        if (!next || purchaseOrder(*place) < purchaseOrder(*next)) next = place;
    }
    return next;
}

void NextPurchaseMission::onStep() {
    if (prefs().getInt(keys::Arrow5) != 1) return;  // the tutorial has the card
    DesbloquearLugares* next = nextPurchase(world());
    if (_panelMission) _panelMission->setActive(next != nullptr);
    if (!next) return;
    if (!_shown && _animatorMission) {  // the tutorial's last step left the card slid out
        _animatorMission->setBool(anim::Out, false);
        _animatorMission->setBool(anim::Enter, true);
    }
    _shown = true;
    const int left = next->_quantiaDeDinheiro;
    // Coins beyond the price are not shown: with 400 left, a balance of 120 reads "120/400" and
    // one of 900 reads "400/400". The clamp needs left to be 0 or more.
    const int held = std::clamp(DinheirosScript::balance(prefs()), 0, left);
    setText(_textMissionName.get(), engine::localize(services(), "ui_next_goal"));
    setText(_textMission.get(), engine::localize(services(), next->_nameOfPlaceToShow) + "  " +
                                    std::to_string(held) + "/" + std::to_string(left));
}

// Only a change is written, so a still card leaves the frame as it was.
void NextPurchaseMission::setText(engine::Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void NextPurchaseMission::fields(engine::FieldVisitor& f) {
    f("_panelMission", _panelMission);
    f("_textMissionName", _textMissionName);
    f("_textMission", _textMission);
    f("_animatorMission", _animatorMission);
}
