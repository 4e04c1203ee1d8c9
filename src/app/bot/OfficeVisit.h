#pragma once
// The bot's visits to the office: it hires the free dishwasher once the tutorial is done, and the
// others the office offers (waiters, dishwashers, the cashier, the courier, the second room's
// staff once it is bought, after the places it can afford), cheapest first, as soon as their places
// are open and the wallet keeps a coin after paying. It walks in, presses the card, closes the
// panel; a panel opened by walking through the office is closed.

#include <string>
#include <vector>

#include "app/bot/Timeline.h"
#include "platform/World.h"

class OfficeVisit {
  public:
    /// The office, when a hire is due, else null; the hires the office offers only once a place
    /// is bought (the second room's staff) count with `laterHires` alone.
    engine::SceneObject* goal(engine::World& world, bool laterHires) const;
    /// While the store panel is open: hires the due agent or closes the panel. True if it acted.
    bool usePanel(engine::World& world, Timeline& timeline);
    /// Agents the bot hired, in order.
    const std::vector<std::string>& hired() const { return _hired; }

  private:
    /// The product number to hire next, or -1.
    int due(engine::World& world, bool laterHires = true) const;
    std::vector<std::string> _hired;
};
