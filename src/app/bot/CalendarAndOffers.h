#pragma once
// The bot's calendar and offers: it collects the calendar when it opens, and buys an offer that
// pops up when the wallet keeps a coin after paying (the game then reloads); otherwise it closes
// the offer and plays on.

#include <ostream>
#include <string>
#include <vector>

#include "app/bot/Timeline.h"
#include "platform/World.h"

class CalendarAndOffers {
  public:
    /// While the calendar or an offer is open: collects, buys or closes. True if it acted.
    bool usePanels(engine::World& world, Timeline& timeline);
    /// ", collected N calendar days, bought N offers (NAME ...)"
    void summary(std::ostream& out) const;
    int daysCollected() const { return _daysCollected; }
    const std::vector<std::string>& offersBought() const { return _offersBought; }

  private:
    bool useOffer(engine::World& world, int panel, Timeline& timeline);
    int _daysCollected = 0;
    std::vector<std::string> _offersBought;  // by their keys: "HasSkin7", "Waiter1"
};
