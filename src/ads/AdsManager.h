#pragma once
// The advertisement broker: shows the banner for the whole game, an interstitial at an interval,
// and rewarded advertisements on request. Its only reward of its own is money: a requester puts an
// amount into amountToEarnReward before asking, and the broker pays it when an advertisement of
// any placement is watched to the end. A rewarded request holds back the interstitials until its
// result arrives, and none comes before the tutorial is done, over an open panel or while the
// player carries food: it waits for the next moment free of those. A request may also carry a
// reward of its own (the boost, a coin machine's coins), granted only when the advertisement is
// watched to the end: a skipped or failed one costs the player nothing.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

class AudioManager;

class AdsManager : public engine::Component, public engine::AdListener {
  public:
    int amountToEarnReward = 0;                   // the pending reward
    float _mediumTimeToNewInterstitial = 600.0f;  // seconds between interstitials
    float _timeToNewInterstitial = 0.0f;          // countdown to the next one
    engine::ObjectRef _naoDeuAds;                 // "no advertisement" panel, may be absent
    engine::Ref<AudioManager> audioman;  // found through its tag when the scene leaves it empty
    bool isRewarding = false;            // a rewarded request waits for its result
    int _bonusAdCoins = 50;              // what the calendar's and the wardrobe's ad buttons pay

    /// A request's own reward: `granted` runs on the next result watched to the end (before the
    /// pending money is paid, so it may set that money), `lost` on a skipped or failed one.
    struct Reward {
        std::function<void()> granted;
        std::function<void()> lost;
    };

    // Requests: each starts its own sequence and returns at once.
    void seeAdMaleta() { startSequence(StartAdRewardNow()); }
    void seeAdDoubleMoney(Reward reward) { ask(std::move(reward)); }
    /// The calendar's and the wardrobe's buttons: _bonusAdCoins join the pending reward once
    /// watched.
    void seeAd50Diario() { askForBonus(); }
    void seeAdSkin() { askForBonus(); }
    void seeAdMiniGames(Reward reward) { ask(std::move(reward)); }
    void seeAdGetAjudante() { startSequence(StartAdRewardNow()); }
    void seeAdAwayEarnings() { startSequence(StartAdRewardNow()); }
    void startAdChangeScreen() { startSequence(StartAdNow()); }

    engine::Sequence StartAdRewardNow();
    engine::Sequence StartAdNow();

    ~AdsManager() override;
    void onStart() override;
    void onStep() override;
    void onAdFinished(std::string_view placement, engine::AdResult result) override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    /// An interstitial may come now: the tutorial is done, no panel is open, no food is carried.
    bool interstitialWelcome() const;
    void ask(Reward reward);
    void askForBonus();
    void setRegistered(bool registered);
    bool _registered = false;
    std::vector<Reward> _rewards;  // waiting for the next result
};
