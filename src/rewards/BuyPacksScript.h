#pragma once
// The timed offers: every _secsToPass seconds of play a draw may open the offer of skin 7 or of
// the first waiter, each only while not owned. Buying takes the price from the wallet, stores the
// purchase under the keys the wardrobe and the office use, and reloads the game through the
// loading screen, so the restaurant comes back with the skin worn or the waiter at work.

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/UI.h"

class BuyPacksScript : public engine::Component {
  public:
    static constexpr int kOfferedSkin = 7;

    std::vector<engine::ObjectRef> _panelsToBuy;  // [0] the skin offer, [1] the waiter offer
    float _secsToPass = 240;                      // seconds between two draws
    int _valueSkin = 2500;
    int _valueGarcom = 350;
    float _secsPassing = 0;                               // countdown to the next draw
    std::vector<engine::Ref<engine::Label>> _priceTexts;  // the panels' prices, written at set-up

    /// Which offer a draw opens: 0 first tries the skin, 1 first the waiter, any other draw
    /// nothing; -1 when nothing is shown, else the panel index.
    static int offerFor(int draw, bool skinOwned, bool waiterHired);

    void onStart() override;
    void onStep() override;
    /// Buys skin 7 and wears it, when not owned and the wallet accepts the price.
    void buySkin();
    /// Hires the first waiter, when not hired and the wallet accepts the price.
    void buyGarcom();
    /// "buySkin" and "buyGarcom", bound to the panels' buttons.
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    bool skinOwned() const;
    bool waiterHired() const;
    void reload();
};
