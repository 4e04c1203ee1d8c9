#pragma once
// Earnings while away: at start, the time since the game last went to the background or closed
// earns what the hired staff would have served in it, at a rate measured from the room (open
// tables, open foods and their bills, hired staff), capped. The "while you were away" panel shows
// the amount: Collect banks it, Double asks the broker for a rewarded advertisement that pays twice
// as much; a skipped or failed advertisement leaves the panel up to collect the plain amount.
// A clock set back or a stored time that cannot be read earns nothing and logs one line.

#include <optional>
#include <string_view>

#include "core/Movement.h"
#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/UI.h"

class AdsManager;

class AwayEarnings : public engine::Component, public engine::AdListener {
  public:
    // The room's pace (scene values, docs/scene-values.md).
    float _secondsPerVisit = 40.0f;           // one customer's visit at a table, served by staff
    float _visitsPerWaiterMinute = 3.0f;      // what one waiter serves a minute
    float _visitsPerDishwasherMinute = 4.0f;  // what one dishwasher clears a minute
    int _pieceValue = 5;                      // coins in a cash piece
    float _maxSecondsAway = 7200.0f;          // the time away counts up to two hours

    engine::ObjectRef _panel;  // "while you were away"
    engine::Ref<engine::Label> _amountText;
    engine::Ref<engine::Button> _doubleButton;
    engine::Ref<Movement> _playerMovement;  // held still while the panel is up
    engine::Ref<AdsManager> adsMan;

    float secondsAway = 0.0f;  // counted at start, capped
    float coinsPerMinute = 0;  // the room's staffed rate, measured on the first frame
    int amount = 0;            // waiting in the panel; 0 once banked
    bool doubling = false;     // the doubling advertisement was asked for

    /// Coins a minute the hired staff earn in the room as the stores and the open tables say: the
    /// staff are the scene's waiters, dishwashers and cashiers whose hire is stored.
    float measureRate() const;
    /// Banks the plain amount and closes the panel.
    void collect();
    /// Asks for the rewarded advertisement that pays double.
    void doubleIt();

    ~AwayEarnings() override;
    void onStart() override;
    void onStep() override;
    void onBackground() override { store(); }
    /// Back from the background: that time was not away from a closed game.
    void onForeground() override;
    void onClosing() override;
    /// A scene reload with the panel up banks the plain amount rather than lose it.
    void onDestroyed() override { collect(); }
    void onAdFinished(std::string_view placement, engine::AdResult result) override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    /// The seconds away from the stored date-time, or none (no key, a bad time, a clock set back).
    std::optional<float> readTimeAway();
    void store();
    void close();
    void setListening(bool listening);
    bool _measured = false;
    bool _listening = false;
};
