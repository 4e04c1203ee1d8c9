/*
 * Runs the rider's cycle of order, hand-over, trip and pay. choosePlate() opens an order and adds
 * up its price, the player's entries into the zone pass plates to handOver(), and the last plate
 * sets goToTravel, which lets onStep() run the trip clock. When the clock ends, onStep() pays,
 * clears the sum and orders again. Closing an order clears foodChosen as it sets goToTravel, so
 * plates are refused while he is away.
 */
#include "staff/MotoboyScript.h"

#include "core/AnimatorParams.h"
#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "dining/Menu.h"
#include "dining/RandomOffset.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/SurgirPratosScript.h"

void MotoboyScript::onStart() {
    audioMan = AudioManager::find(world());
    choosePlate();
    if (_motoboySlider) _motoboySlider->value = 0;
    parado = true;
    animate(anim::Parado);
}

void MotoboyScript::choosePlate() {
    // The upper bound is exclusive, so this draws 0 to 3. It is the number of balloons minus one,
    // hence the <= in the loop below: a draw of 2 makes three balloons.
    _amountOfBaloes = random().range(0, 4);
    // Every food on the menu of either room, once its station is bought; the burger always.
    std::vector<int> kinds;
    for (int kind = 0; kind < menu::kKinds; ++kind)
        if (menu::isOpen(prefs(), kind)) kinds.push_back(kind);
    for (int i = 0; i <= _amountOfBaloes; ++i) {
        const int kind = kinds[random().range(0, static_cast<int>(kinds.size()))];
        // Adds to the sum, so onStep() has to clear the last order's pay before it calls here.
        // Kinds 0 and 6 together make 3 + 15 = 18 pieces.
        _amountOfMoney += kRewards[kind];
        if (i < static_cast<int>(_spriteRendBalao.size()) && _spriteRendBalao[i]) {
            if (kind < static_cast<int>(_spritesBaloes.size()))
                _spriteRendBalao[i]->picture = _spritesBaloes[kind];
            _spriteRendBalao[i]->sceneObject().setActive(true);
        }
        // Kind + 1 is the numbering of _numberPlateOn and leaves 0 free for "none" in
        // wantedPlate(). The list is not resized here and needs an entry per balloon, up to four,
        // or that balloon cannot be matched.
        if (i < static_cast<int>(_foodChosen.size())) _foodChosen[i] = kind + 1;
    }
    foodChosen = true;
    log().info("Escolheu comidas");
}

void MotoboyScript::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag(tags::Player)) return;
    if (_motoboyWindow) _motoboyWindow->setBool(anim::Opening, true);
    // Waiters carry a SurgirPratosScript too; the tag test above is what limits this trigger to
    // the player.
    if (auto* plates = other.sceneObject().get<SurgirPratosScript>()) handOver(*plates);
}

bool MotoboyScript::handOver(SurgirPratosScript& plates) {
    if (!foodChosen) return false;
    for (std::size_t i = 0; i < _foodChosen.size(); ++i) {
        if (_foodChosen[i] != plates._numberPlateOn) continue;
        // Starts at balloons minus one, so an order of two goes 1, 0, -1 and closes only below
        // zero.
        --_amountOfBaloes;
        if (i < _spriteRendBalao.size() && _spriteRendBalao[i])
            _spriteRendBalao[i]->sceneObject().setActive(false);
        // The marker is no food code, so when two balloons ask for the same food the next such
        // plate fills the second one.
        _foodChosen[i] = kDelivered;
        plates.grabNothing();
        log().info("Levou comida");
        if (_amountOfBaloes >= 0) return true;  // one plate per entry into the zone
        foodChosen = false;
        goToTravel = true;
        log().info("Foi viajar");
        return true;
    }
    return false;
}

int MotoboyScript::wantedPlate() const {
    if (!foodChosen) return 0;
    // The same entries a hand-over matches against, in the same order.
    for (int code : _foodChosen)
        if (code >= 1 && code <= menu::kKinds) return code;
    return 0;
}

void MotoboyScript::onTriggerLeave(engine::Collider& other) {
    if (other.sceneObject().compareTag(tags::Player) && _motoboyWindow)
        _motoboyWindow->setBool(anim::Opening, false);
}

void MotoboyScript::onStep() {
    if (!goToTravel) return;
    // parado is still set from the wait, so the departure and its sound happen once per trip.
    if (parado) {
        parado = false;
        indo = true;
        animate(anim::Indo);
        if (audioMan) audioMan->Play(sounds::MotoboyLeavingSound);
    }
    const float dt = time().deltaTime();
    timeToTravelNow += dt;
    if (_motoboySlider) _motoboySlider->value += dt;
    // Clearing indo makes the turn happen once. The checks follow one another, so even a single
    // step longer than the trip ends at rest.
    if (timeToTravelNow >= kRideBackAtSeconds && indo) {
        indo = false;
        voltando = true;
        animate(anim::Voltando);
    }
    if (timeToTravelNow < kTripSeconds) return;
    if (voltando) {
        voltando = false;
        parado = true;
        animate(anim::Parado);
        if (audioMan) audioMan->Play(sounds::MotoboyHornSound);
    }
    goToTravel = false;
    timeToTravelNow = 0;
    if (_motoboySlider) _motoboySlider->value = 0;
    pay();
    // Has to stand between pay(), which reads the sum, and choosePlate(), which adds the new order
    // to it.
    _amountOfMoney = 0;
    choosePlate();
}

void MotoboyScript::pay() {
    if (!transformSpawnLocation) return;
    // Each piece lands at a point of its own in the drop box, so the pay reads as pieces to
    // collect.
    const glm::vec3 centre = transformSpawnLocation->position();
    // The boost changes which cash is spawned, not the number of pieces.
    const std::size_t kind = doubleMoney ? 1 : 0;
    if (kind >= _prefabsDinDin.size()) return;
    for (int i = 0; i < _amountOfMoney; ++i)
        world().spawn(_prefabsDinDin[kind], centre + dining::randomOffset(random(), size));
}

// Exactly one of the three ride parameters is set at a time.
void MotoboyScript::animate(std::string_view on) {
    if (!_motoboyAnimator) return;
    for (std::string_view name : {anim::Parado, anim::Indo, anim::Voltando})
        _motoboyAnimator->setBool(name, name == on);
}

void MotoboyScript::fields(engine::FieldVisitor& f) {
    f("_spriteRendBalao", _spriteRendBalao);
    f("_spritesBaloes", _spritesBaloes);
    f("_prefabsDinDin", _prefabsDinDin);
    f("_motoboySlider", _motoboySlider);
    f("_motoboyAnimator", _motoboyAnimator);
    f("_motoboyWindow", _motoboyWindow);
    f("size", size);
    f("transformSpawnLocation", transformSpawnLocation);
    f("_foodChosen", _foodChosen);
    f("_amountOfMoney", _amountOfMoney);
    f("_amountOfBaloes", _amountOfBaloes);
    f("foodChosen", foodChosen);
    f("goToTravel", goToTravel);
    f("timeToTravelNow", timeToTravelNow);
    f("doubleMoney", doubleMoney);
    f("indo", indo);
    f("voltando", voltando);
    f("parado", parado);
    f("audioMan", audioMan);
}
