/*
 * Runs a place from locked to open. Each trigger step with the player standing still takes a
 * payment through payOneStep and stores what is left; onStep opens the place once nothing remains.
 * An advertisement place skips payment: entering the zone leads to the question or straight to the
 * request, and onAdFinished does the opening. Both routes share openPlace, setPlayerDown and
 * celebrateOpening, with bought marking that the opening is done. A place whose stored price is
 * already 0 opens in onCreated without the celebration.
 */
#include "progression/DesbloquearLugares.h"

#include <cmath>
#include <string>

#include "ads/AdSettings.h"
#include "core/AudioManager.h"
#include "core/DinheirosScript.h"
#include "core/Refusal.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "core/TutorialRequest.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/UpDownMovement.h"
#include "progression/AdQuestionScript.h"

namespace {

void show(const engine::ObjectRef& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

DesbloquearLugares::~DesbloquearLugares() {
    // The advertisement service holds this object as a listener, so a place destroyed while
    // registered has to withdraw itself first.
    if (_registered) services().ads.removeListener(*this);
}

void DesbloquearLugares::onCreated() {
    // The full price is kept here before the stored remainder replaces _quantiaDeDinheiro below;
    // the slider's range and the size of a payment step depend on it.
    _quantiaDinDinTotal = _quantiaDeDinheiro;
    show(_obToSetOff, true);
    // A new place stores its full price at once, because a stored 0 means open. A place with a key
    // keeps its remainder: a price of 500 with 120 stored resumes at 120.
    if (!prefs().hasKey(_nameOfPlace)) prefs().setInt(_nameOfPlace, _quantiaDeDinheiro);
    if (_sliderAmountMoney) _sliderAmountMoney->maxValue = static_cast<float>(_quantiaDinDinTotal);
    _quantiaDeDinheiro = prefs().getInt(_nameOfPlace);
    updateSign();  // the texts are loaded when the scene's localisation object is created, before
                   // the places
    if (_quantiaDeDinheiro != 0) return;
    // Found open: no sound, no set-down, no information panel.
    bought = true;
    if (_nameOfPlace == keys::PlaceFirstTable) prefs().setInt(keys::Arrow5, 1);
    openPlace();
}

void DesbloquearLugares::updateSign() {
    std::string text = engine::localize(services(), _nameOfPlaceToShow) + "\n";
    // An advertisement place shows a prompt in place of a number and leaves its slider alone,
    // since nothing is paid in coins.
    if (_seeADToBuy) {
        text += engine::localize(services(), "seeadtobuy");
    } else {
        text += std::to_string(_quantiaDeDinheiro);
        if (_sliderAmountMoney) _sliderAmountMoney->value = static_cast<float>(_quantiaDeDinheiro);
    }
    if (_quantiaDeDinheiroText) _quantiaDeDinheiroText->text = text;
}

void DesbloquearLugares::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player)) return;
    // Remembered for both kinds of place: setPlayerDown moves this object and sendCoin launches
    // coins from it.
    _playerOB = other.sceneObject().ref();
    // An advertisement place stays silent until the Arrow4 key holds 1, and again after it has
    // opened.
    if (!_seeADToBuy || bought || prefs().getInt(keys::Arrow4) != 1) return;
    // Never an advertisement the player did not ask for: the question comes first.
    const auto questions = world().findComponents<AdQuestionScript>();
    if (!questions.empty())
        questions.front()->ask(*this);
    else
        watchAdToBuy();
}

void DesbloquearLugares::onTriggerStay(engine::Collider& other) {
    engine::SceneObject& visitor = other.sceneObject();
    if (!visitor.compareTag(tags::Player) || _seeADToBuy || bought || _quantiaDeDinheiro < 1)
        return;
    auto* movement = visitor.get<UpDownMovement>();
    // Payment needs a player who is standing still, so walking across the zone costs nothing.
    if (!movement || !movement->isNotWalking) return;
    if (!payOneStep()) return;
    // The remainder is written after every step, so leaving the zone or the game midway keeps what
    // was paid.
    prefs().setInt(_nameOfPlace, _quantiaDeDinheiro);
    updateSign();
    // The timer starts at 0, so the first payment sends a coin at once; later ones wait
    // kCoinEverySeconds of paying time.
    _coinTimer -= engine::Time::kFixedDeltaTime;
    if (_coinTimer <= 0) {
        _coinTimer = kCoinEverySeconds;
        sendCoin();
    }
}

// Takes the largest step the remaining price can take and the wallet accepts: a fiftieth of the
// full price, then 10, then a single coin. The money taken always equals the price paid.
bool DesbloquearLugares::payOneStep() {
    // A price of 1235 gives a step of 24: 51 steps take 1224, then one 10 and one single coin
    // finish it. A price of 45 gives a step of 0, which the amount >= 1 test skips, leaving four
    // tens and five single coins.
    const int step = _quantiaDinDinTotal / kPaymentSteps;
    for (int amount : {step, 10}) {
        if (amount >= 1 && _quantiaDeDinheiro >= amount &&
            DinheirosScript::removeMoneyPlayerprefs(prefs(), amount)) {
            _quantiaDeDinheiro -= amount;
            return true;
        }
    }
    // The caller has checked that at least 1 is still owed, so the remainder cannot drop below 0
    // here.
    if (DinheirosScript::removeOneMoneyPlayerPrefs(prefs())) {
        _quantiaDeDinheiro -= 1;
        return true;
    }
    return false;
}

void DesbloquearLugares::onStep() {
    // Opening happens here, a step after the last payment, and bought keeps it from running again.
    if (_quantiaDeDinheiro > 0 || bought) return;
    AudioManager* sounds = AudioManager::find(world());
    if (_nameOfPlace == keys::PlaceFirstTable) {
        TutorialRequest::canAnim = true;
        prefs().setInt(keys::Arrow5, 1);
        if (sounds) sounds->Play(sounds::AmbienceMusic);
    }
    if (_nameOfPlace == keys::PlaceRider) {
        show(_panelCantDo, true);
        if (_imagePanel) _imagePanel->picture = _spriteExplicacao;
        if (_cantDoText) _cantDoText->text = engine::localize(services(), "explicacaomotoboy");
    }
    openPlace();
    setPlayerDown();
    bought = true;
    if (sounds) sounds->Play(sounds::BuyPackSound);
    celebrateOpening();
}

void DesbloquearLugares::openPlace() {
    // Also called by the advertisement route, where the price was never paid down; writing 0 marks
    // the place open for the next start.
    _quantiaDeDinheiro = 0;
    prefs().setInt(_nameOfPlace, 0);
    for (const engine::ObjectRef& object : _obsToDesbloquear) show(object, true);
    show(_canvasToSetOff, false);
    show(_obToSetOff, false);
}

void DesbloquearLugares::setPlayerDown() {
    // A place found open at start has no player recorded, and one without a marker leaves the
    // player standing where they are.
    if (!_playerOB || !_GOToTeleport) return;
    const glm::vec3 spot = _GOToTeleport->position();
    auto* movement = _playerOB->get<UpDownMovement>();
    engine::CharacterMover* mover = movement ? movement->_controller.get() : nullptr;
    if (mover) mover->setEnabled(false);
    // Only x and z come from the marker; the height is fixed at kSetDownHeight. The mover is
    // disabled around the change and enabled again afterwards.
    _playerOB->setPosition({spot.x, kSetDownHeight, spot.z});
    if (mover) mover->setEnabled(true);
}

engine::Sequence DesbloquearLugares::StartAdRewardNow() {
    // Registered before the wait begins, so the result cannot arrive without a listener.
    services().ads.addListener(*this);
    _registered = true;
    services().ads.initialize(adGameId(services()), true);
    // An advertisement that is not there is felt at once: the sign shakes with the refusal sound.
    // It still plays as soon as the network has one, since the player asked for it.
    const double askedAt = services().time.time();
    bool refusalFelt = false;
    while (!services().ads.isReady(engine::placements::Rewarded)) {
        if (bought) co_return;  // opened meanwhile by another advertisement
        // The refusal is felt once per request, after a second without an advertisement, while the
        // loop goes on polling every frame.
        if (!refusalFelt && services().time.time() - askedAt >= kNoAdFeltAfterSeconds) {
            feelRefusal(world(), sceneObject().findChild("Sign"));
            refusalFelt = true;
        }
        co_await engine::nextFrame();
    }
    services().ads.show(engine::placements::Rewarded);
    log().info("Chamou AD");
}

void DesbloquearLugares::onAdFinished(std::string_view, engine::AdResult result) {
    switch (result) {
        case engine::AdResult::Failed:
            show(_naoDeuAds, true);
            log().info("DeuRui");
            break;
        case engine::AdResult::Skipped:
            log().info("Skipouzis");
            break;
        case engine::AdResult::Finished:
            if (_nameOfPlace == keys::PlaceFirstTable) prefs().setInt(keys::Arrow5, 1);
            openPlace();
            setPlayerDown();
            // openPlace has just set the remainder to 0, which would make onStep open the place a
            // second time; setting bought here prevents that.
            bought = true;
            celebrateOpening();
            log().info("DeuBom");
            services().ads.removeListener(*this);
            _registered = false;
            break;
    }
}

void DesbloquearLugares::celebrateOpening() {
    if (AudioManager* sounds = AudioManager::find(world())) sounds->Play(sounds::PlaceOpenSound);
    if (!_coinTemplate) return;
    const glm::vec3 centre = sceneObject().position() + glm::vec3(0, kBurstHeight, 0);
    for (int i = 0; i < kBurstPieces; ++i) {
        // Ten pieces leave the centre 36 degrees apart, each heading for a point on a level circle
        // of radius kBurstRadius.
        const float angle = 6.28318f * static_cast<float>(i) / kBurstPieces;
        const glm::vec3 out =
            centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * kBurstRadius;
        if (engine::SceneObject* coin = world().spawn(_coinTemplate, centre))
            startSequence(flyCoin(coin->ref(), out));
    }
}

void DesbloquearLugares::sendCoin() {
    if (!_coinTemplate || !_playerOB || !_canvasToSetOff) return;
    engine::SceneObject* coin =
        world().spawn(_coinTemplate, _playerOB->position() + glm::vec3(0, 1.0f, 0));
    // The coin heads for the price text, or for the sign itself when there is no text.
    if (coin)
        startSequence(flyCoin(coin->ref(), _quantiaDeDinheiroText
                                               ? _quantiaDeDinheiroText->sceneObject().position()
                                               : _canvasToSetOff->position()));
}

// Both parameters are taken by value because the sequence outlives the call that started it;
// references could dangle after the first co_await.
engine::Sequence DesbloquearLugares::flyCoin(engine::ObjectRef coin, glm::vec3 target) {
    constexpr float kFlightSeconds = 0.45f, kArcHeight = 2.6f;
    const glm::vec3 from = coin->position();
    // The coin is tested on every pass since it may be destroyed between frames. The sine term is
    // 0 at both ends and adds the full 2.6 at t = 0.5, halfway through the 0.45 seconds.
    for (float t = 0; t < 1.0f && coin; t += time().realDeltaTime() / kFlightSeconds) {
        // Up over the player's head and down into the sign.
        coin->setPosition(glm::mix(from, target, t) +
                          glm::vec3(0, std::sin(t * 3.14159f) * kArcHeight, 0));
        co_await engine::nextFrame();
    }
    if (coin) coin->destroy();
}

void DesbloquearLugares::fields(engine::FieldVisitor& f) {
    f("_quantiaDeDinheiro", _quantiaDeDinheiro);
    f("_nameOfPlaceToShow", _nameOfPlaceToShow);
    f("_quantiaDeDinheiroText", _quantiaDeDinheiroText);
    f("_obsToDesbloquear", _obsToDesbloquear);
    f("_canvasToSetOff", _canvasToSetOff);
    f("_obToSetOff", _obToSetOff);
    f("_nameOfPlace", _nameOfPlace);
    f("_seeADToBuy", _seeADToBuy);
    f("_GOToTeleport", _GOToTeleport);
    f("_sliderAmountMoney", _sliderAmountMoney);
    f("_naoDeuAds", _naoDeuAds);
    f("_playerOB", _playerOB);
    f("bought", bought);
    f("_quantiaDinDinTotal", _quantiaDinDinTotal);
    f("_panelCantDo", _panelCantDo);
    f("_cantDoText", _cantDoText);
    f("_imagePanel", _imagePanel);
    f("_spriteExplicacao", _spriteExplicacao);
    f("_coinTemplate", _coinTemplate);
}
