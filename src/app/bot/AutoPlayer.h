#pragma once
// The bot: plays the game as a person would, through the joystick only. It looks at what a player
// sees — the orders in the balloons, the plates on the tables, cash on the floor, what is in the
// hands — decides where to walk, and walks there along the navmesh.

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "app/Driver.h"
#include "app/bot/AwayPanel.h"
#include "app/bot/CalendarAndOffers.h"
#include "app/bot/OfficeVisit.h"
#include "app/bot/RewardsRound.h"
#include "app/bot/Timeline.h"
#include "app/bot/WardrobeTrip.h"
#include "app/script/ScriptWalker.h"
#include "platform/Ref.h"

class ClientScript;
class DesbloquearLugares;
class SurgirPratosScript;

class AutoPlayer : public Driver {
  public:
    /// `timeline`: the file of purchases (none when empty); `pauseSeconds`: how long the bot stands
    /// still after each errand before the next, for a person's slower pace (0: none).
    explicit AutoPlayer(const std::string& timeline = {}, double pauseSeconds = 0);
    ~AutoPlayer() override;

    void beforeFrame(engine::World& world) override;
    void afterFrame(engine::World& world) override;
    bool finished() const override { return false; }  // plays until the run's time is up
    int exitCode() const override { return 0; }
    /// "autoplay: earned N, served N customers, lost N customers, bought N places (KEY ...),
    /// hired N staff (NAME ...), asked for N rewards, collected N calendar days, bought N offers"
    void summary(std::ostream& out) const override;

    int moneyEarned() const { return _earned; }
    int customersServed() const { return _served; }
    int customersLost() const { return _lost; }
    const std::vector<std::string>& placesBought() const { return _placesBought; }
    const std::vector<std::string>& staffHired() const { return _office.hired(); }
    int rewardsAskedFor() const { return _rewards.collected(); }
    const CalendarAndOffers& calendarAndOffers() const { return _calendarAndOffers; }

  private:
    /// Where to go next and whether to stand still once there.
    struct Goal {
        engine::ObjectRef place;
        bool enterAnew = false;  // the zone acts on entering: step out first if already inside
        bool direct = false;     // walk straight at it (cash), not through its approach point
    };
    Goal choose(engine::World& world, const engine::SceneObject& player,
                const SurgirPratosScript& hands);
    void watchCustomers(engine::World& world);
    void watchPlaces(engine::World& world);
    /// The place to buy next: of those the wallet affords, the first in the mission card's order
    /// (tables and stations, other places, upgrades; cheapest first); an advertisement place once
    /// the tutorial lets it offer its advertisement.
    DesbloquearLugares* placeToBuy(engine::World& world);
    /// Closes the panels that a purchase or a failed advertisement opens; true if one was open.
    bool closePanels(engine::World& world);

    PathSteering _steering;
    OfficeVisit _office;
    WardrobeTrip _wardrobe;
    RewardsRound _rewards;
    CalendarAndOffers _calendarAndOffers;
    AwayPanel _away;
    Timeline _timeline;
    double _pauseSeconds = 0;
    double _pausedUntil = 0;  // game time until which the bot stands still
    bool _arrived = false;    // the current goal, a zone walked to, was reached
    engine::ObjectRef _lastPlace;
    bool _leaving = false;   // stepping out of a zone to enter it again
    bool _finalLeg = false;  // past the approach point, walking into the zone
    int _subscription = 0;
    int _lastBalance = 0;
    int _earned = 0;
    int _served = 0;
    int _lost = 0;
    std::map<const ClientScript*, const void*> _lastStates;
    bool _placesSeen = false;                 // the places found open at the start are noted
    std::set<std::string> _openAtStart;       // places found open: not counted as bought
    std::map<std::string, int> _placePrices;  // each place's price as first seen, for the timeline
    std::vector<std::string> _placesBought;   // in the order they opened
    int _placesOpen = 0;                      // how many places were open at the last look
    std::map<std::string, double>
        _adAskedAt;  // advertisement places by the game time of the last try
};
