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
constexpr const char* kCards[] = {"HUD/Office/Dishes1",  "HUD/Office/Dishes2",
                                  "HUD/Office/Waiter1",  "HUD/Office/Waiter2",
                                  "HUD/Office/Cashier1", "HUD/Office/Courier1"};
constexpr std::string_view kKeys[] = {keys::Dishes1, keys::Dishes2,  keys::Waiter1,
                                      keys::Waiter2, keys::Cashier1, keys::Courier1};

int price(const EscritorioScript& office, int product) {
    return product == 0 || product >= static_cast<int>(office._precosNPC.size())
               ? 0
               : office._precosNPC[product];
}

}  // namespace

int OfficeVisit::due(engine::World& world) const {
    const engine::Preferences& prefs = world.services().prefs;
    auto offices = world.findComponents<EscritorioScript>();
    if (offices.empty() || prefs.getInt(keys::Arrow5) != 1) return -1;  // after the tutorial
    const EscritorioScript& office = *offices.front();
    const int balance = DinheirosScript::balance(prefs);
    // The free dishwasher first, then the first waiter, then the two that need a place, the
    // cashier and the courier (who needs the rider's stand).
    for (int product : {0, 2, 1, 3, 4, 5}) {
        if (prefs.getInt(kKeys[product]) == 1) continue;
        if (product == 1 && prefs.getInt(keys::PlaceSecondSink) != 0) continue;
        if (product == 3 && prefs.getInt(keys::PlaceSushi) != 0) continue;
        if (product == 5 && prefs.getInt(keys::PlaceRider) != 0) continue;
        if (product > 0 && product >= static_cast<int>(office._precosNPC.size())) continue;
        if (balance > price(office, product)) return product;
    }
    return -1;
}

engine::SceneObject* OfficeVisit::goal(engine::World& world) const {
    if (due(world) < 0) return nullptr;
    auto offices = world.findComponents<EscritorioScript>();
    return &offices.front()->sceneObject();
}

bool OfficeVisit::usePanel(engine::World& world, Timeline& timeline) {
    if (shown(world, "HUD/Office/CantDo")) return press(world, "HUD/Office/CantDo/Close");
    if (!shown(world, kStore)) return false;
    const int product = due(world);
    if (product >= 0 && press(world, kCards[product])) {
        if (world.services().prefs.getInt(kKeys[product]) == 1) {
            _hired.emplace_back(kKeys[product]);
            timeline.record(world, "hire", kKeys[product],
                            price(*world.findComponents<EscritorioScript>().front(), product));
        }
        return true;
    }
    return press(world, "HUD/Office/Close");
}
