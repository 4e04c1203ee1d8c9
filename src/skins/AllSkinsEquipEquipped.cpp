/*
 * Keeps the wardrobe's entries in step with the stored ownership and equipped skin. Buying goes
 * through payment into equipping, and equipping stores ownership, repaints the owned entries, then
 * stores and labels the chosen one. Repainting gives owned entries the same "equip" label, so
 * "equipped" has to be written after it, both at start and after a change.
 */
#include "skins/AllSkinsEquipEquipped.h"

#include "core/AudioManager.h"
#include "core/DinheirosScript.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "skins/BuyEquipSkinScript.h"
#include "skins/SkinSelection.h"

void AllSkinsEquipEquipped::onStart() {
    if (audioMan) audioMan->Play(sounds::DrumTrackMusic);
    // Skin 0 is stored as owned before refresh() reads ownership, so the starting skin is listed
    // without a purchase.
    prefs().setInt(keys::withSuffix(keys::HasSkinPrefix, 0), 1);
    refresh();
    const int selected = skins::equippedSkin(prefs(), _textsSkins.size());
    label(selected, "equipped");
    if (static_cast<std::size_t>(selected) < _buyEquipSkins.size() && _buyEquipSkins[selected])
        _buyEquipSkins[selected]->sceneObject().setActive(true);
}

// Also sets bought on owned entries, which is what turns their button from paying to equipping.
void AllSkinsEquipEquipped::refresh() {
    for (std::size_t i = 0; i < _textsSkins.size(); ++i) {
        if (!skins::owned(prefs(), static_cast<int>(i))) continue;
        if (_textsSkins[i]) _textsSkins[i]->sceneObject().setActive(true);
        if (i < _textsPrices.size() && _textsPrices[i])
            _textsPrices[i]->sceneObject().setActive(false);
        label(static_cast<int>(i), "equip");
        if (i < _buyEquipSkins.size() && _buyEquipSkins[i]) _buyEquipSkins[i]->bought = true;
    }
}

void AllSkinsEquipEquipped::label(int numberSkin, const char* key) {
    if (numberSkin < 0 || static_cast<std::size_t>(numberSkin) >= _textsSkins.size()) return;
    if (engine::Label* text = _textsSkins[numberSkin].get())
        text->text = engine::localize(services(), key);
}

void AllSkinsEquipEquipped::buySkinAndEquip(int numberSkin, int price) {
    if (!DinheirosScript::removeMoneyPlayerprefs(prefs(), price)) return;
    equipSkin(numberSkin);
}

// With skin 0 worn and skin 2 chosen, refresh() labels both "equip", then label() changes 2 to
// "equipped".
void AllSkinsEquipEquipped::equipSkin(int numberSkin) {
    prefs().setInt(keys::withSuffix(keys::HasSkinPrefix, numberSkin), 1);
    refresh();
    prefs().setInt(keys::SkinSelected, numberSkin);
    label(numberSkin, "equipped");
    if (audioMan) audioMan->Play(sounds::SkinEquipSound);
}

void AllSkinsEquipEquipped::fields(engine::FieldVisitor& f) {
    f("_textsSkins", _textsSkins);
    f("_textsPrices", _textsPrices);
    f("_buyEquipSkins", _buyEquipSkins);
    f("audioMan", audioMan);
}
