#pragma once
// An unlockable place: a zone on the floor with a price sign. Standing still in it pays the price
// in small steps from the wallet; an advertisement place opens instead when a rewarded
// advertisement is watched to the end (the broker's AdQuestionScript asks the player first, when
// the scene has one). The remaining price is stored under the place key
// (0 = open), so a half-paid place keeps what was paid, and other code reads the key to know
// whether the place is open.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

class DesbloquearLugares : public engine::Component, public engine::AdListener {
  public:
    static constexpr int kPaymentSteps = 50;  // a full price is paid in this many steps
    static constexpr float kSetDownHeight =
        2.0f;                                // the player is set down here and falls to the floor
    static constexpr int kBurstPieces = 10;  // an opening place bursts into this many coins ...
    static constexpr float kBurstRadius = 1.8f;  // ... flying out this far ...
    static constexpr float kBurstHeight = 0.6f;  // ... from this height over its middle
    static constexpr double kNoAdFeltAfterSeconds =
        1.0;  // an advertisement not ready this long is refused in place
    static constexpr float kCoinEverySeconds =
        0.12f;  // feedback of the payment: a coin and its sound

    int _quantiaDeDinheiro = 0;      // scene: full price; from set-up on: the amount still to pay
    std::string _nameOfPlaceToShow;  // localisation key of the display name
    engine::Ref<engine::Label> _quantiaDeDinheiroText;
    std::vector<engine::ObjectRef> _obsToDesbloquear;  // shown in order when the place opens
    engine::ObjectRef _canvasToSetOff;                 // the sign
    engine::ObjectRef _obToSetOff;                     // a blocker, may be absent
    std::string _nameOfPlace;                          // the place key
    bool _seeADToBuy = false;
    engine::ObjectRef _GOToTeleport;  // where the player is set down
    engine::Ref<engine::Slider> _sliderAmountMoney;
    engine::ObjectRef _naoDeuAds;  // shown when the advertisement fails
    engine::ObjectRef _playerOB;
    bool bought = false;
    int _quantiaDinDinTotal = 0;
    engine::ObjectRef _panelCantDo;  // information panel (the rider's stand)
    engine::Ref<engine::Label> _cantDoText;
    engine::Ref<engine::Image> _imagePanel;
    std::string _spriteExplicacao;      // picture put into _imagePanel
    engine::TemplateRef _coinTemplate;  // a coin flying from the player to the sign while paying

    ~DesbloquearLugares() override;
    /// Stores the key before any start step can read it and opens a place found open.
    void onCreated() override;
    void onStep() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onAdFinished(std::string_view placement, engine::AdResult result) override;
    /// Asks for a rewarded advertisement until one is ready.
    engine::Sequence StartAdRewardNow();
    /// The player agreed to watch the place's advertisement: starts StartAdRewardNow.
    void watchAdToBuy() { startSequence(StartAdRewardNow()); }
    void fields(engine::FieldVisitor& f) override;
    std::string stateName() const override { return bought ? "Open" : "Locked"; }

  private:
    bool payOneStep();
    void updateSign();
    /// Shows what the place opens (its objects pop in with their "pop" animator) and hides the
    /// sign.
    void openPlace();
    void setPlayerDown();
    /// The opening's sound and a ring of coins bursting out of the place.
    void celebrateOpening();
    void sendCoin();
    engine::Sequence flyCoin(engine::ObjectRef coin, glm::vec3 target);

    bool _registered = false;
    float _coinTimer = 0;  // game seconds to the next coin
};
