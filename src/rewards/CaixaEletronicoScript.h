#pragma once
// The cash machine: walking in stops the player and opens its panel; the reward button pays a
// fixed amount for a rewarded advertisement once per day of the month, from a set local hour on.
// Whether the button can be pressed is decided once, when the scene starts. A press on the greyed
// button shakes it with the refusal sound and its caption says for a moment when to come back.

#include <string>
#include <string_view>

#include "core/Movement.h"
#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/UI.h"

class AdsManager;
class AudioManager;

class CaixaEletronicoScript : public engine::Component {
  public:
    static constexpr double kReasonShownSeconds =
        2.5;  // the refusal's reason stays on the button this long

    engine::ObjectRef _monetizationOB;   // the cash machine's panel
    int _quantiaDinheiroADReward = 100;  // the amount paid
    int _hourToReset = 0;  // local hour (0 to 23) from which a new day's reward can be taken
    engine::Ref<engine::Button> _getRewardBTN;
    engine::Ref<AdsManager> _adsMan;
    int _dayLastLog = 0;                 // the stored day of the month, read at set-up
    engine::Ref<Movement> _upMov;        // the player, remembered on entering
    engine::Ref<AudioManager> audioman;  // found through its tag at set-up

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    /// Closes the panel and lets the player walk again.
    void getOutMonetization();
    /// Uses up today and asks for the advertisement that pays the amount.
    void getRewardBTN();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

    /// Whether a machine last used on the stored day (and, when known, the stored date) pays at
    /// `now` from the reset hour on. A clock set back before the stored date never pays.
    static bool pays(int dayLastLog, const std::optional<engine::DateTime>& dateLastLog,
                     const engine::DateTime& now, int hourToReset);

  private:
    void storeToday();
    void refusedPress();
    engine::Sequence showCaptionAgain();
    std::string _captionBeforeRefusal;  // the button's caption while it says when to come back
};
