#pragma once
// One skin's entry in the wardrobe. Its button equips an owned skin, buys one sold for money, or
// counts a press of an advertisement skin: every press asks the broker for an advertisement at
// once, whatever its outcome, and the third unlocks and equips the skin. The presses are stored
// under "SkinAds" + number (3 once unlocked) and shown as ticks. Spending coins asks first: the
// first press of an affordable skin turns its price into a question ("ui_skin_confirm", "1000?"), a
// second press within a few seconds buys it; a skin the wallet cannot pay shakes off the press with
// the refusal sound, its price showing for a moment the coins missing ("-51").

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/UI.h"

class AdsManager;
class AllSkinsEquipEquipped;

class BuyEquipSkinScript : public engine::Component {
  public:
    static constexpr int kAdPresses = 3;  // presses that unlock an advertisement skin
    static constexpr double kConfirmSeconds =
        4.0;  // how long a price waits for its confirming press
    static constexpr glm::vec4 kMissingColour{1.0f, 0.45f, 0.4f,
                                              1.0f};  // the coins missing, shown on a refusal

    int _numberSkin = 0;
    int _priceSkin = 0;   // the price of a skin sold for money
    bool adSkin = false;  // unlocked by advertisement presses instead of money
    engine::Ref<AllSkinsEquipEquipped> _allSkinsEquip;
    engine::Ref<engine::Label> _priceText;  // shows _priceSkin
    engine::Ref<AdsManager> _adsMan;
    std::vector<engine::Ref<engine::Image>> _ticksOBS;  // the presses so far, one tick each
    std::string tickSprite = "tick";                    // the picture of a done tick
    bool bought = false;                                // owned; set by the list's refresh
    engine::ObjectRef _gameOBAds;  // the advertisement part, hidden once unlocked
    bool confirming = false;       // the price asks for a second press

    void onStart() override;
    /// Turns an unanswered question back into the price.
    void onStep() override;
    /// The entry's button: equip, buy, or count an advertisement press.
    void clickToMakeSomethinSkin();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    std::string adKey() const;
    void tick(int count);
    void requestAdvertisement();
    void buyForCoins();
    void showPrice();
    double _askedAt = 0;           // real time of the press that asked
    glm::vec4 _priceColour{1.0f};  // the price's own colour, kept while the coins missing show
};
