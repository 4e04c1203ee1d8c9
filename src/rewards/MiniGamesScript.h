#pragma once
// A coin machine (an arcade cabinet or the vending machine): it fills with 10 coins for every whole
// minute up to its capacity, also while the game is closed, and shows a money icon once full.
// Walking up opens the reward panel shared by every machine; its reward button asks for a
// rewarded advertisement, and the machine is emptied (the broker paying its coins) only when it is
// watched to the end: a skipped or failed one leaves the coins in the machine. The filling time is
// stored per machine name as the machine is emptied and when the game goes to the background or
// closes.

#include <string>
#include <string_view>

#include "core/Movement.h"
#include "platform/Component.h"
#include "platform/UI.h"
#include "progression/AwayClock.h"

class AdsManager;
class AudioManager;

class MiniGamesScript : public engine::Component {
  public:
    static constexpr int kCoinsPerMinute = 10;

    int _maxMoneyHold = 100;   // capacity
    int _moneyHoldingNow = 0;  // held now: whole minutes of filling × 10
    std::string
        nameOfGame;  // stored keys' suffix, title key; "MaquinaVendas" is the vending machine
    engine::Ref<engine::Button> _getRewardBTN;  // the shared panel's reward button
    engine::Ref<engine::Button> _voltarBTN;     // and its back button
    engine::Ref<engine::Label> _amountOfMoneyText;
    engine::ObjectRef _rewardOB;  // the shared reward panel
    engine::Ref<AdsManager> _adsMan;
    engine::Ref<engine::Slider> _sliderOB;
    engine::Ref<engine::Label> _acumulandoText;  // the status line
    engine::Ref<engine::Label> _titleText;
    engine::ObjectRef _spriteMoney;             // the money icon over the machine
    engine::Ref<engine::Image> _imageMiniGame;  // the panel's picture
    std::string _spriteMini;                    // this machine's picture
    engine::ObjectRef _panelCantDo;             // the explanation panel of the first touch
    engine::Ref<engine::Image> _panelCantDoImage;
    std::string _panelCantDoSprite;
    engine::Ref<engine::Label> _cantDoText;
    engine::Ref<AudioManager> audioMan;  // found through its tag at set-up
    float secondsPassedTurnOff = 0.0f;   // filling time since the machine was last emptied
    engine::Ref<Movement> _upDownMov;    // the player, remembered on entering
    bool on = false;                     // the reward panel is open for this machine
    bool waitingForAd = false;           // the reward was asked for; its advertisement is under way

    void onCreated() override;
    /// Counts the time the game was closed, once.
    void onStart() override;
    void onStep() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onBackground() override { store(); }
    void onClosing() override { store(); }
    /// Asks for the advertisement; once it is watched to the end the held coins are paid and the
    /// machine is emptied.
    void getRewardBTN();
    /// Closes the panel and lets the player walk again.
    void getOutReward();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

    /// Coins held after a filling time: 10 for every whole minute.
    static int heldFor(float seconds);

  private:
    void empty();
    void showPanelState(bool full);
    void store();
    AwayClock _clock{"", ""};
};
