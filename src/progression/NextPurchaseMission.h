#pragma once
// The mission card after the tutorial: it names the next sensible purchase (tables and food
// stations first, cheapest first, then the other places and the menu levels, then the second
// seats and the second room's places) with the coins held toward its price, so the card always
// says what to save for. It waits while the tutorial runs.

#include <string>
#include <utility>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/UI.h"

class DesbloquearLugares;

class NextPurchaseMission : public engine::Component {
  public:
    engine::ObjectRef _panelMission;  // the HUD's mission card, shown while there is a next place
    engine::Ref<engine::Label> _textMissionName;     // its title: "ui_next_goal"
    engine::Ref<engine::Label> _textMission;         // the place and "held/price"
    engine::Ref<engine::Animator> _animatorMission;  // the card's "Enter" and "Out"

    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

    /// The order places are worth buying in: tables and food stations, then the other places with
    /// the menu levels, then the second seats with the second room's places, each group cheapest
    /// first (by what is left to pay).
    static std::pair<int, int> purchaseOrder(const DesbloquearLugares& place);
    /// The first place in that order still sold for coins, or null when every one is open.
    static DesbloquearLugares* nextPurchase(engine::World& world);

  private:
    bool _shown = false;  // the card has been slid in for the next purchase
    void setText(engine::Label* label, const std::string& text);
};
