/*
 * Shows a banner from the start, interstitials on a countdown and rewarded advertisements on
 * request. onStep runs the countdown and starts StartAdNow; ask queues a Reward and starts
 * StartAdRewardNow, and onAdFinished later settles the queue and pays the coins. Both sequences
 * wait, frame by frame, until their placement is ready. While isRewarding is set, onStep starts no
 * interstitial.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/AdSettings.h"
#include "core/AudioManager.h"
#include "core/DinheirosScript.h"
#include "core/Movement.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/SurgirPratosScript.h"

// The ads service must not keep a listener that no longer exists.
AdsManager::~AdsManager() { setRegistered(false); }

void AdsManager::onStart() {
    if (!audioman) audioman = AudioManager::find(world());
    services().ads.initialize(adGameId(services()), true);
    services().ads.setBannerPosition(engine::BannerPosition::BottomCenter);
    services().ads.showBanner(engine::placements::Banner);
    _timeToNewInterstitial = _mediumTimeToNewInterstitial;
}

bool AdsManager::interstitialWelcome() const {
    // Not in the player's way: after the tutorial, with no panel open (panels hold the player
    // still) and no food in the hands (it would wait under the advertisement).
    if (prefs().getInt(keys::Arrow5) != 1) return false;
    engine::SceneObject* player = world().findWithTag(tags::Player);
    if (!player) return true;
    if (auto* movement = player->get<Movement>(); movement && !movement->canMove) return false;
    auto* hands = player->get<SurgirPratosScript>();
    // A dirty stack is not food, so it does not hold the advertisement back.
    return !hands || hands->_numberPlateOn == SurgirPratosScript::kEmptyHands ||
           hands->_numberPlateOn == SurgirPratosScript::kDirtyStack;
}

void AdsManager::onStep() {
    _timeToNewInterstitial -= time().deltaTime();
    // A countdown run out while the interstitial is not welcome waits for the next good moment.
    if (_timeToNewInterstitial <= 0 && !isRewarding && interstitialWelcome()) {
        // Rearmed before the sequence starts, or the next step would start another. Time overrun
        // while waiting is dropped: with a period of 60, a countdown at -5 goes back to 60, not
        // 55.
        _timeToNewInterstitial = _mediumTimeToNewInterstitial;
        startSequence(StartAdNow());
    }
}

engine::Sequence AdsManager::StartAdNow() {
    services().ads.initialize(adGameId(services()), true);
    // Asked again every frame, since the player may have picked up food or opened a panel while
    // the advertisement loaded.
    while (!services().ads.isReady(engine::placements::Interstitial) || !interstitialWelcome())
        co_await engine::nextFrame();
    services().ads.show(engine::placements::Interstitial);
    log().info("Chamou AD");
}

engine::Sequence AdsManager::StartAdRewardNow() {
    isRewarding = true;
    // A rewarded advertisement also restarts the interstitial countdown, so the two do not come
    // back to back.
    _timeToNewInterstitial = _mediumTimeToNewInterstitial;
    // Registered before show(), so that the result reaches onAdFinished.
    setRegistered(true);
    services().ads.initialize(adGameId(services()), true);
    while (!services().ads.isReady(engine::placements::Rewarded)) co_await engine::nextFrame();
    services().ads.show(engine::placements::Rewarded);
    log().info("StartAd");
    log().info("Chamou AD");
}

void AdsManager::ask(Reward reward) {
    _rewards.push_back(std::move(reward));
    startSequence(StartAdRewardNow());
}

void AdsManager::askForBonus() {
    // The reward runs later, so it tests a Ref instead of trusting a bare this.
    const engine::Ref<AdsManager> self(this);
    ask({[self] {
             if (self) self->amountToEarnReward += self->_bonusAdCoins;
         },
         {}});
}

void AdsManager::onAdFinished(std::string_view, engine::AdResult result) {
    isRewarding = false;
    // Taken out first: a reward may ask for the next advertisement at once.
    std::vector<Reward> rewards = std::exchange(_rewards, {});
    // One result settles every queued request, in the order asked. This comes before the switch
    // because a granted bonus raises the amount paid there: 50 plus a bonus of 20 pays 70.
    for (Reward& reward : rewards) {
        std::function<void()>& outcome =
            result == engine::AdResult::Finished ? reward.granted : reward.lost;
        // Either outcome may be left empty, as askForBonus does with lost, and calling an empty
        // std::function throws.
        if (outcome) outcome();
    }
    switch (result) {
        case engine::AdResult::Failed:
            if (_naoDeuAds) _naoDeuAds->setActive(true);
            log().info("DeuRui");
            break;
        case engine::AdResult::Skipped:
            log().info("Skipouzis");
            break;
        case engine::AdResult::Finished:
            DinheirosScript::addMoneyPlayerprefs(prefs(), amountToEarnReward);
            amountToEarnReward = 0;
            log().info("DeuBom");
            setRegistered(false);
            if (audioman) audioman->Play(sounds::BuyPackSound);
            break;
    }
}

void AdsManager::setRegistered(bool registered) {
    // Keeps addListener and removeListener paired, however often advertisements are requested.
    if (registered == _registered) return;
    _registered = registered;
    if (registered)
        services().ads.addListener(*this);
    else
        services().ads.removeListener(*this);
}

// StartAdRewardNow needs a lambda because the sequence it returns must be handed to startSequence.
// Started this way it queues no Reward, so only amountToEarnReward is paid.
std::function<void()> AdsManager::buttonAction(std::string_view name) {
    return engine::pickAction(
        name, *this,
        {{"seeAd50Diario", &AdsManager::seeAd50Diario},
         {"seeAdSkin", &AdsManager::seeAdSkin},
         {"startAdChangeScreen", &AdsManager::startAdChangeScreen},
         {"StartAdRewardNow", [](AdsManager& ads) { ads.startSequence(ads.StartAdRewardNow()); }}});
}

void AdsManager::fields(engine::FieldVisitor& f) {
    f("amountToEarnReward", amountToEarnReward);
    f("_mediumTimeToNewInterstitial", _mediumTimeToNewInterstitial);
    // A value set before onStart is replaced there by _mediumTimeToNewInterstitial.
    f("_timeToNewInterstitial", _timeToNewInterstitial);
    f("_naoDeuAds", _naoDeuAds);
    f("audioman", audioman);
    f("isRewarding", isRewarding);
    f("_bonusAdCoins", _bonusAdCoins);
}
