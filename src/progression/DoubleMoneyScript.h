#pragma once
// The double-money boost: its button asks for a rewarded advertisement and, once it is watched to
// the end, makes every table and the delivery rider pay in double-money cash for a while; then the
// button stays locked for its cool-down. A skipped or failed advertisement gives the button back.
// The cool-down is stored as the boost starts and again when the game goes to the background or
// closes, and the time away is counted off at the next start; the boost itself does not survive a
// restart.

#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/UI.h"
#include "progression/AwayClock.h"

class AdsManager;
class ClientGeneral;
class MotoboyScript;

class DoubleMoneyScript : public engine::Component {
  public:
    engine::Ref<engine::Button> _btnToPress;
    std::vector<engine::Ref<ClientGeneral>> _clientsScript;  // every table the boost switches
    std::vector<engine::Ref<MotoboyScript>> _motoboysScipt;  // and every delivery rider
    float _secsDuration = 60.0f;                             // length of the boost
    float _secsToNextButtonPress = 300.0f;  // from a press to the next possible press
    engine::Ref<AdsManager> _adsMan;
    engine::Ref<engine::Label> timeText;  // the countdown, shown or hidden as a whole object
    engine::Ref<engine::Slider> _sliderTimer;
    engine::Ref<engine::Animator> _sliderAnimator;  // "Double" (running) and "Desativado" (locked)
    float _secsToPress = 0.0f;      // cool-down left; 0 when the button can be pressed
    float _secsDurationNow = 0.0f;  // boost time left
    bool canPress = false;
    bool doubleMoney = false;
    bool waitingForAd = false;  // pressed: the boost waits for the advertisement's end

    void onStart() override;
    void onStep() override;
    void onBackground() override { store(); }
    void onClosing() override { store(); }
    /// Asks for the advertisement; the boost starts when it has been watched to the end.
    void pressBTNDoubleMoney();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

    /// A cool-down as minutes and seconds, "4:50".
    static std::string minutesAndSeconds(float seconds);

  private:
    void startBoost();
    void setPayers(bool doubled);
    void setAnimator(bool running, bool locked);
    void store();
    AwayClock _clock{std::string(keys::TurnOffDoubleMoney),
                     std::string(keys::TurnOffDoubleMoneyUtc)};
};
