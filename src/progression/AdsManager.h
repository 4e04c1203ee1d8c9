#pragma once
// The advertisement broker: shows the banner for the whole game, an interstitial at an interval,
// and rewarded advertisements on request. Its only reward of its own is money: a requester puts an
// amount into amountToEarnReward before asking, and the broker pays it when an advertisement of
// any placement is watched to the end. A rewarded request holds back the interstitials until its
// result arrives.

#include <string_view>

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
    engine::Ref<AudioManager> audioman;           // found through its tag when the scene leaves it empty
    bool isRewarding = false;                     // a rewarded request waits for its result

    // Requests: each starts its own sequence and returns at once.
    void seeAdMaleta() { startSequence(StartAdRewardNow()); }
    void seeAdDoubleMoney() { startSequence(StartAdRewardNow()); }
    void seeAd50Diario() { startSequence(StartAdRewardNow()); }
    void seeAdSkin() { startSequence(StartAdRewardNow()); }
    void seeAdMiniGames() { startSequence(StartAdRewardNow()); }
    void seeAdGetAjudante() { startSequence(StartAdRewardNow()); }
    void seeAdAwayEarnings() { startSequence(StartAdRewardNow()); }
    void startAdChangeScreen() { startSequence(StartAdNow()); }

    engine::Sequence StartAdRewardNow();
    engine::Sequence StartAdNow();

    ~AdsManager() override;
    void onStart() override;
    void onStep() override;
    void onAdFinished(std::string_view placement, engine::AdResult result) override;
    bool runAction(std::string_view action) override;
    void fields(engine::FieldVisitor& f) override;

private:
    void setRegistered(bool registered);
    bool _registered = false;
};
