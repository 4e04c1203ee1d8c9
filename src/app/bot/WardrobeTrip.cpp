#include "app/bot/WardrobeTrip.h"

#include "app/bot/Panels.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "skins/AllSkinsEquipEquipped.h"
#include "skins/BuyEquipSkinScript.h"

using bot::press;

engine::SceneObject* WardrobeTrip::destination(engine::World& world) const {
    const engine::Preferences& prefs = world.services().prefs;
    if (_visited || prefs.getInt(keys::Arrow5) != 1 || prefs.getInt(keys::SkinSelected) != 0)
        return nullptr;
    if (DinheirosScript::balance(prefs) <= kCheapestSkin) return nullptr;
    return world.find("Wardrobe");
}

bool WardrobeTrip::play(engine::World& world) {
    // The skin list's component, from the cached lists by type: a search by name for a list that
    // is not there would walk the whole restaurant every frame.
    if (world.findComponents<AllSkinsEquipEquipped>().empty()) return false;
    const double now = world.services().time.time();
    if (!_visited) {
        _visited = true;
        _lastPress = now;
    }
    if (_leaving || now - _lastPress < kLookSeconds) return true;
    _lastPress = now;
    if (!_bought) {
        _bought = true;
        const int balance = DinheirosScript::balance(world.services().prefs);
        BuyEquipSkinScript* cheapest = nullptr;
        for (BuyEquipSkinScript* skin : world.findComponents<BuyEquipSkinScript>())
            if (!skin->adSkin && !skin->bought && skin->_priceSkin < balance &&
                (!cheapest || skin->_priceSkin < cheapest->_priceSkin))
                cheapest = skin;
        if (cheapest && press(&cheapest->sceneObject())) {
            // The first press only asks; the next look presses again to confirm.
            if (cheapest->confirming)
                _bought = false;
            else
                _worn = cheapest->_numberSkin;
        }
        return true;
    }
    _leaving = press(world.find("WardrobeExit"));
    return true;
}

void WardrobeTrip::summary(std::ostream& out) const {
    if (_worn >= 0) out << ", wearing skin " << _worn;
}
