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
constexpr const char* kCards[] = {"HUD/Office/Dishes1", "HUD/Office/Dishes2", "HUD/Office/Waiter1", "HUD/Office/Waiter2"};
constexpr std::string_view kKeys[] = {keys::Dishes1, keys::Dishes2, keys::Waiter1, keys::Waiter2};

}  // namespace

int OfficeVisit::due(engine::World& world) const {
    const engine::Preferences& prefs = world.services().prefs;
    auto offices = world.findComponents<EscritorioScript>();
    if (offices.empty() || prefs.getInt(keys::Arrow5) != 1) return -1;  // after the tutorial
    const EscritorioScript& office = *offices.front();
    const int balance = DinheirosScript::balance(prefs);
    // The free dishwasher first, then the first waiter, then the two that need a place.
    for (int product : {0, 2, 1, 3}) {
        if (prefs.getInt(kKeys[product]) == 1) continue;
        if (product == 1 && prefs.getInt(keys::PlaceSecondSink) != 0) continue;
        if (product == 3 && prefs.getInt(keys::PlaceSushi) != 0) continue;
        if (product > 0 && product >= static_cast<int>(office._precosNPC.size())) continue;
        const int price = product == 0 ? 0 : office._precosNPC[product];
        if (balance > price) return product;
    }
    return -1;
}

engine::SceneObject* OfficeVisit::goal(engine::World& world) const {
    if (due(world) < 0) return nullptr;
    auto offices = world.findComponents<EscritorioScript>();
    return &offices.front()->sceneObject();
}

bool OfficeVisit::usePanel(engine::World& world) {
    if (shown(world, "HUD/Office/CantDo")) return press(world, "HUD/Office/CantDo/Close");
    if (!shown(world, kStore)) return false;
    const int product = due(world);
    if (product >= 0 && press(world, kCards[product])) {
        if (world.services().prefs.getInt(kKeys[product]) == 1) _hired.emplace_back(kKeys[product]);
        return true;
    }
    return press(world, "HUD/Office/Close");
}
