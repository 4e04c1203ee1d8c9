#pragma once
// The suitcase panel shared by every suitcase, on the one object tagged "MonetizationManager":
// it offers a suitcase's money for a rewarded advertisement. The suitcase is gone either way.
// With an income span set, each suitcase is worth that many seconds of the income of the room it
// lay in (its open tables and menu, as a player who keeps up earns), drawn in the span, and at
// least `_minimumAmount`; without one, every suitcase offers `_amountOfMoney`. Suitcases come with
// the bills, so a room of its own income keeps a second room from doubling both their number and
// their worth.

#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

#include "core/Movement.h"
#include "platform/Component.h"
#include "platform/UI.h"

class AdsManager;

class OpenSuitcaseScript : public engine::Component {
  public:
    int _amountOfMoney = 100;  // what the suitcase offers (drawn for each one with an income span)
    float _secondsOfIncomeMin = 0;  // the span of the room's income a suitcase is worth; 0: fixed
    float _secondsOfIncomeMax = 0;
    int _minimumAmount = 0;       // the least a suitcase is worth with an income span
    float _secondsPerVisit = 40;  // the room's pace: a table's visit
    int _pieceValue = 5;          // coins in a cash piece
    engine::ObjectRef _panelOB;
    engine::Ref<AdsManager> _adsMan;
    engine::Ref<engine::Label> _amountMoneyText;
    engine::Ref<Movement> upDownMov;  // the player, handed over by the suitcase that was touched

    /// Opens the panel with the amount; called by the suitcase touched, from where it lay (none:
    /// the worth of the whole restaurant's income).
    void getOnSuitcase(std::optional<glm::vec3> where = std::nullopt);
    /// Asks for the advertisement that pays the amount, closes the panel, lets the player walk.
    void clickBtnSeeAd();
    /// Closes the panel and lets the player walk; the suitcase is lost.
    void clickGetOut();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void close();
};
