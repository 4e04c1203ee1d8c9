/*
 * Picks the cheapest affordable hire and turns it first into a place to walk to, then into a press
 * on its card once the store panel is up. Both steps ask due() afresh, so a change of wallet or
 * staff in between is taken into account.
 */
#include "app/bot/OfficeVisit.h"

#include "app/bot/Panels.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "platform/Preferences.h"
#include "platform/UI.h"
#include "progression/EscritorioScript.h"

using bot::press;
using bot::shown;

namespace {

constexpr const char* kStore = "HUD/Office";

EscritorioScript* office(engine::World& world) {
    auto offices = world.findComponents<EscritorioScript>();
    return offices.empty() ? nullptr : offices.front();
}

// Null for a product past the end of the card list or with an empty slot, which press() treats as
// a refusal. A negative number must be ruled out by the caller.
engine::SceneObject* card(const EscritorioScript& store, int product) {
    if (product >= static_cast<int>(store._storeBTN.size()) || !store._storeBTN[product])
        return nullptr;
    return &store._storeBTN[product]->sceneObject();
}

}  // namespace

int OfficeVisit::due(engine::World& world, bool laterHires) const {
    const engine::Preferences& prefs = world.services().prefs;
    const EscritorioScript* store = office(world);
    if (!store || prefs.getInt(keys::Arrow5) != 1) return -1;  // after the tutorial
    // Of the hires the office offers now (their places open), the cheapest the wallet pays while
    // keeping a coin: the free dishwasher first.
    const int balance = DinheirosScript::balance(prefs);
    int cheapest = -1;
    for (int product = 0; product < store->products(); ++product) {
        if (store->hired(product) || !store->available(product)) continue;
        if (!laterHires && !store->_hires[product].offeredWith.empty()) continue;
        // Even a hire with price 0 needs a balance of at least 1.
        if (balance <= store->price(product)) continue;
        // On equal prices the lower product number stays.
        if (cheapest < 0 || store->price(product) < store->price(cheapest)) cheapest = product;
    }
    return cheapest;
}

engine::SceneObject* OfficeVisit::goal(engine::World& world, bool laterHires) const {
    if (due(world, laterHires) < 0) return nullptr;
    return &office(world)->sceneObject();
}

bool OfficeVisit::usePanel(engine::World& world, Timeline& timeline) {
    if (shown(world, "HUD/Office/CantDo")) return press(world, "HUD/Office/CantDo/Close");
    if (!shown(world, kStore)) return false;
    const int product = due(world);
    EscritorioScript* store = office(world);
    // A product of 0 or more also means that due() found an office, so the store pointer can be
    // followed; keep this test first.
    if (product >= 0 && press(card(*store, product))) {
        if (store->hired(product)) {
            _hired.push_back(store->key(product));
            timeline.record(world, "hire", store->key(product), store->price(product));
        }
        return true;
    }
    return press(world, "HUD/Office/Close");
}
