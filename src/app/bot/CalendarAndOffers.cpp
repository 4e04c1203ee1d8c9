/*
 * Deals with one open panel per call, the calendar before the two offers, and leaves whatever is
 * still open to the next call. An offer counts as bought when its stored key reads 1 after the
 * press; that result goes both into the list behind the summary and into the timeline.
 */
#include "app/bot/CalendarAndOffers.h"

#include "app/bot/Panels.h"
#include "core/DinheirosScript.h"
#include "platform/Preferences.h"
#include "platform/UI.h"
#include "rewards/BuyPacksScript.h"
#include "rewards/DailyRewardManager.h"

using bot::press;
using bot::shown;

namespace {

struct Offer {
    const char* panel;
    const char* buy;
    const char* close;
    const char* key;  // stored 1 once bought
};
// The order matters: useOffer() takes _valueSkin for entry 0 and _valueGarcom for the other, so
// swapping the entries would swap their prices.
constexpr Offer kOffers[] = {
    {"HUD/OfferSkin", "HUD/OfferSkin/Buy", "HUD/OfferSkin/Close", "HasSkin7"},
    {"HUD/OfferWaiter", "HUD/OfferWaiter/Buy", "HUD/OfferWaiter/Close", "Waiter1"}};

}  // namespace

bool CalendarAndOffers::usePanels(engine::World& world, Timeline& timeline) {
    if (shown(world, "Calendar/Panel")) {
        // The day's extra coins for an advertisement first (the button hides once pressed).
        if (press(world, "Calendar/Panel/Bonus")) return true;
        auto calendars = world.findComponents<DailyRewardManager>();
        if (!calendars.empty() && calendars.front()->rewardedToday) ++_daysCollected;
        return press(world, "Calendar/Panel/Claim");
    }
    for (int panel = 0; panel < 2; ++panel)
        if (shown(world, kOffers[panel].panel)) return useOffer(world, panel, timeline);
    return false;
}

bool CalendarAndOffers::useOffer(engine::World& world, int panel, Timeline& timeline) {
    auto scripts = world.findComponents<BuyPacksScript>();
    if (!scripts.empty()) {
        const BuyPacksScript& offers = *scripts.front();
        const int price = panel == 0 ? offers._valueSkin : offers._valueGarcom;
        engine::Preferences& prefs = world.services().prefs;
        // A price of 100 needs a balance of at least 101.
        if (DinheirosScript::balance(prefs) > price && press(world, kOffers[panel].buy)) {
            if (prefs.getInt(kOffers[panel].key) == 1) {
                _offersBought.emplace_back(kOffers[panel].key);
                timeline.record(world, "offer", kOffers[panel].key, price);
            }
            return true;
        }
    }
    // Also reached when Buy is refused or no BuyPacksScript exists, so the offer is closed rather
    // than tried again.
    return press(world, kOffers[panel].close);
}

void CalendarAndOffers::summary(std::ostream& out) const {
    out << ", collected " << _daysCollected << " calendar days, bought " << _offersBought.size()
        << " offers";
    for (std::size_t i = 0; i < _offersBought.size(); ++i)
        out << (i ? " " : " (") << _offersBought[i];
    if (!_offersBought.empty()) out << ")";
}
