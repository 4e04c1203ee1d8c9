/*
 * Runs the table's side of a visit. The customer states store numberPlate and howMuchMoney and
 * then call appearBaloon; from there onTriggerStay sorts visitors by tag and passes them to a
 * handler that checks the customer slot's state before food or plate changes hands. Player and
 * staff share handOver and collect, and both end by reporting to the slot, which moves the visit
 * on. Jobs are filed and withdrawn under the same numberTransform.
 */
#include "dining/ClientGeneral.h"

#include "core/AudioManager.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "core/TutorialRequest.h"
#include "dining/ClientScript.h"
#include "dining/Menu.h"
#include "dining/RandomOffset.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/SurgirPratosScript.h"

namespace {

// An index outside the list yields a reference to one static empty string, so the result stays
// valid after the call.
const std::string& pictureAt(const std::vector<std::string>& pictures, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[index] : none;
}

// Stores 1 under a tutorial key that reads 0 and nudges the tutorial.
void completeTutorialStep(engine::Preferences& prefs, std::string_view key) {
    if (prefs.getInt(key) != 0) return;
    TutorialRequest::canAnim = true;
    prefs.setInt(key, 1);
}

}  // namespace

// Reads numberPlate for the picture and for the waiter's job, so the new order must be stored
// first, as ClientCallFood::OnEnter does.
void ClientGeneral::appearBaloon() {
    numberEmotion = 0;
    if (_spriteRendBalao) {
        _spriteRendBalao->picture = pictureAt(_spritesAppear, numberPlate);
        _spriteRendBalao->sceneObject().setActive(true);
    }
    if (_spriteRendEmote) _spriteRendEmote->picture = pictureAt(_spritesEmotion, 0);
    if (_callFood) _callFood->callNpcWaiter(numberTransform, numberPlate);
}

// With 4 faces, calls 1 to 3 show faces 1 to 3 and the 4th ends the patience; with an empty list
// the first call already does.
void ClientGeneral::plusEmotion() {
    ++numberEmotion;
    if (numberEmotion < static_cast<int>(_spritesEmotion.size())) {
        if (_spriteRendEmote) _spriteRendEmote->picture = _spritesEmotion[numberEmotion];
        return;
    }
    // Out of patience: the balloon stays up with the last face until the next order.
    if (_callFood) _callFood->removePlateTable(numberTransform);
    if (_clientScript) _clientScript->patienceRanOut();
    numberEmotion = 0;
}

// numberPlate still holds the order just eaten: food kind 3 is hidden at slot 5, then slot 0 shows
// the dirty plate.
void ClientGeneral::appearDirtyPlate() {
    showPlate(numberPlate + 2, false);
    showPlate(0, true);
    if (_callDishes) _callDishes->callNpc(numberTransform);
}

void ClientGeneral::plateAppear() {
    showPlate(numberPlate + 2, true);
    hideBalloon();
}

// The plate goes even without a spawn location, but then nothing is paid out. The pieces of one
// bill share one random spot, and double money changes the template, not the count: a bill of 3
// spawns 3 pieces either way. The suitcase has its own draw and its own spot.
void ClientGeneral::sendMoney() {
    showPlate(0, false);
    if (!transformSpawnLocation) return;
    const glm::vec3 centre = transformSpawnLocation->position();
    const glm::vec3 at = centre + dining::randomOffset(random(), size);
    const std::size_t kind = doubleMoney ? 1 : 0;
    if (kind < prefabsDinDin.size())
        for (int i = 0; i < howMuchMoney; ++i) world().spawn(prefabsDinDin[kind], at);
    if (random().range(0, kSuitcaseDraw) <= kSuitcaseMaxHit) {
        const float x = random().range(-size.x / 2, size.x / 2);
        const float z = random().range(-size.z / 2, size.z / 2);
        world().spawn(_prefabMaleta, centre + glm::vec3(x, kSuitcaseHeight, z));
    }
}

void ClientGeneral::onStart() {
    const std::string where = "ClientGeneral on " + sceneObject().path() + ": ";
    auto tooShort = [&](const char* field, std::size_t has, std::size_t needs) {
        if (has < needs)
            log().error(where + field + " needs " + std::to_string(needs) + " entries, has " +
                        std::to_string(has));
    };
    // With 6 kinds the plate list needs 8 entries: slots 0 and 1, then foods 0 to 5 at slots 2 to
    // 7.
    const auto kinds = static_cast<std::size_t>(menu::kindsNeeded(_menu));
    tooShort("_spritesAppear", _spritesAppear.size(), kinds);
    tooShort("_spritesEmotion", _spritesEmotion.size(), 1);
    tooShort("_platesAppear", _platesAppear.size(), kinds + 2);  // dirty plate, unused, the foods
    tooShort("prefabsDinDin", prefabsDinDin.size(), 2);
    if (!_clientScript) log().error(where + "_clientScript is missing");
}

// Contact repeats while a visitor stays in the zone, so the handlers rely on the slot's state to
// serve or collect once.
void ClientGeneral::onTriggerStay(engine::Collider& other) {
    // Before the slot starts, its current state and its state pointers are all null, so isOrdering
    // would compare equal and awaitsCollection would dereference null.
    if (!_clientScript || !_clientScript->isRunning()) return;
    engine::SceneObject& visitor = other.sceneObject();
    if (visitor.compareTag(tags::Player)) {
        auto* plates = visitor.get<SurgirPratosScript>();
        if (!plates) return;
        servePlayer(*plates);
        collectFromPlayer(*plates);
    } else if (visitor.compareTag(tags::NPCDishes)) {
        if (auto* dishwasher = visitor.get<DishwasherAgent>()) collectFromDishwasher(*dishwasher);
    } else if (visitor.compareTag(tags::NPCWaiter)) {
        auto* waiter = visitor.get<WaiterAgent>();
        auto* plates = visitor.get<SurgirPratosScript>();
        if (waiter && plates) serveWaiter(*waiter, *plates);
    }
}

void ClientGeneral::handOver(SurgirPratosScript& carrier) {
    carrier.grabNothing();
    plateAppear();
    _clientScript->foodServed();
}

void ClientGeneral::collect() {
    sendMoney();
    _clientScript->plateCollected();
}

void ClientGeneral::servePlayer(SurgirPratosScript& plates) {
    // The carried code is the food kind plus one: an order of kind 2 needs code 3.
    if (!_clientScript->isOrdering() || plates._numberPlateOn != numberPlate + 1) return;
    completeTutorialStep(prefs(), keys::Arrow1);
    handOver(plates);
    if (auto* audio = AudioManager::find(world())) audio->Play(sounds::ServeFoodSound);
    if (_callFood) _callFood->removePlateTable(numberTransform);
}

void ClientGeneral::collectFromPlayer(SurgirPratosScript& plates) {
    if (!_clientScript->awaitsCollection()) return;
    const int code = plates._numberPlateOn;
    if (code != SurgirPratosScript::kEmptyHands && code != SurgirPratosScript::kDirtyStack) return;
    // Tested after awaitsCollection, so maxObNow is called just where a plate is waiting;
    // returning here leaves plate and bill for a later contact.
    if (plates.isStackFull()) {
        plates.maxObNow();
        return;
    }
    completeTutorialStep(prefs(), keys::Arrow2);
    plates.grabDirtyPlates();
    collect();
    if (_callDishes) _callDishes->removePlateTable(numberTransform);
}

void ClientGeneral::serveWaiter(WaiterAgent& waiter, SurgirPratosScript& plates) {
    if (plates._numberPlateOn != numberPlate + 1 || !waiter.isSentTo(sceneObject())) return;
    // Served already, or the customer has gone: the waiter walks home with its plate.
    if (_clientScript->isOrdering()) handOver(plates);
    waiter.goBack();
}

void ClientGeneral::collectFromDishwasher(DishwasherAgent& dishwasher) {
    if (!_clientScript->awaitsCollection() || !dishwasher.isSentTo(sceneObject())) return;
    dishwasher.holdDirtyPlate();
    collect();
}

// Skips slots outside the list and empty entries, so a list that onStart reported as too short
// costs a missing plate, not a bad access.
void ClientGeneral::showPlate(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(_platesAppear.size())) return;
    if (_platesAppear[index]) _platesAppear[index]->setActive(shown);
}

void ClientGeneral::hideBalloon() {
    if (_spriteRendBalao) _spriteRendBalao->sceneObject().setActive(false);
}

void ClientGeneral::fields(engine::FieldVisitor& f) {
    f("numberPlate", numberPlate);
    f("howMuchMoney", howMuchMoney);
    f("numberTransform", numberTransform);
    f("_callFood", _callFood);
    f("_callDishes", _callDishes);
    f("_clientScript", _clientScript);
    f("_menu", _menu);
    f("_spriteRendBalao", _spriteRendBalao);
    f("_spriteRendEmote", _spriteRendEmote);
    f("_spritesAppear", _spritesAppear);
    f("_spritesEmotion", _spritesEmotion);
    f("_platesAppear", _platesAppear);
    f("prefabsDinDin", prefabsDinDin);
    f("_prefabMaleta", _prefabMaleta);
    f("size", size);
    f("transformSpawnLocation", transformSpawnLocation);
    f("numberEmotion", numberEmotion);
    f("doubleMoney", doubleMoney);
}
