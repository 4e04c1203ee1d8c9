#include "app/bot/AutoPlayer.h"

#include <algorithm>
#include <limits>

#include "app/bot/Panels.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "dining/ClientGeneral.h"
#include "dining/ClientScript.h"
#include "dining/GrabMoneyScript.h"
#include "dining/Menu.h"
#include "dining/SecondSeat.h"
#include "dining/WashDishesScript.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/GrabFoodItem.h"
#include "player/SurgirPratosScript.h"
#include "player/TrashScript.h"
#include "progression/DesbloquearLugares.h"
#include "progression/NextPurchaseMission.h"
#include "staff/MotoboyScript.h"

namespace {

constexpr int kEmptyHands = 999;
constexpr int kDirtyStack = 0;

bool inState(ClientScript& customer, const void* state) {
    return customer.isRunning() && customer.FSMController()._currentState == state;
}

bool inside(const engine::SceneObject& place, glm::vec3 point) {
    for (engine::Collider* zone : zonesOf(place))
        if (zoneContains(*zone, point)) return true;
    return false;
}

glm::vec3 goalPoint(const engine::SceneObject& place) {
    auto zones = zonesOf(place);
    return zones.empty() ? place.position() : zoneCentre(*zones.front());
}

// A point in front of a zone: on its open side when it lies in front of its object (a counter,
// a sink, the bin, the office), else on the side facing the middle of the room. Walking the last
// steps straight in from there keeps the player out of the neighbouring zones and signs (stepping
// into a counter takes a plate, into the bin throws food away, and standing on a sign pays).
glm::vec3 approachPoint(engine::World& world, const engine::SceneObject& place) {
    constexpr float kApproachDistance = 2.0f;
    constexpr float kOffset = 0.3f;  // a zone this far from its object's origin has an open side
    glm::vec3 goal = goalPoint(place);
    glm::vec2 out{goal.x - place.position().x, goal.z - place.position().z};
    if (glm::length(out) < kOffset) {
        auto floors = world.findComponents<engine::NavFloor>();
        glm::vec3 middle =
            floors.empty() ? glm::vec3(0.0f) : floors.front()->sceneObject().position();
        out = {middle.x - goal.x, middle.z - goal.z};
    }
    if (glm::length(out) < 1e-3f) return goal;
    out = glm::normalize(out) * kApproachDistance;
    return {goal.x + out.x, goal.y, goal.z + out.y};
}

// Waiting with nothing to do: out of any place's sign, where standing still would pay into it.
glm::vec2 offSigns(engine::World& world, glm::vec3 at) {
    for (DesbloquearLugares* sign : world.findComponents<DesbloquearLugares>()) {
        if (sign->bought || !inside(sign->sceneObject(), at)) continue;
        const glm::vec3 away = at - goalPoint(sign->sceneObject());
        const glm::vec2 flat{away.x, away.z};
        return glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec2(0, -1);
    }
    return {0, 0};
}

// The nearest of the objects to a point, or null.
template <class Component>
engine::SceneObject* nearest(const std::vector<Component*>& candidates, glm::vec3 from) {
    engine::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Component* c : candidates) {
        float d = floorDistance(c->sceneObject().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c->sceneObject();
        }
    }
    return best;
}

}  // namespace

AutoPlayer::Goal AutoPlayer::choose(engine::World& world, const engine::SceneObject& player,
                                    const SurgirPratosScript& hands) {
    const glm::vec3 at = player.position();
    const int carried = hands._numberPlateOn;
    const bool stackFull =
        carried == kDirtyStack &&
        hands.numberDirtyPlateOn >= static_cast<int>(hands.dirtyPlates.size()) - 1;
    auto sinks = world.findComponents<WashDishesScript>();
    const bool canWash = !sinks.empty() && sinks.front()->opensForPlayer();

    // With empty hands, what the wallet can already buy comes first: in a busy room cash is on
    // the floor nearly all the time, and chasing it kept the bot from buying for minutes.
    if (carried == kEmptyHands) {
        if (engine::SceneObject* office = _office.goal(world, false)) return {office, true};
        if (DesbloquearLugares* place = placeToBuy(world))
            return {&place->sceneObject(), place->_seeADToBuy};
        // The second room's staff once its places are out of reach: tables earn more first.
        if (engine::SceneObject* office = _office.goal(world, true)) return {office, true};
    }
    // Cash on the floor vanishes soon: bank it first. Once the cashier is hired it banks what
    // lies farther off, so that the cash of two busy rooms never keeps the bot from its errands.
    constexpr float kNearCash = 6.0f;
    std::vector<GrabMoneyScript*> cashPieces = world.findComponents<GrabMoneyScript>();
    if (world.services().prefs.getInt(keys::Cashier1) == 1)
        std::erase_if(cashPieces, [&](GrabMoneyScript* piece) {
            return floorDistance(piece->sceneObject().position(), at) > kNearCash;
        });
    if (auto* cash = nearest(cashPieces, at)) return {cash, false, true};
    if (engine::SceneObject* suitcase = _rewards.suitcase(world, at))
        return {suitcase, false, true};

    std::vector<ClientGeneral*> ordering, waitingForPlate;
    for (ClientGeneral* table : world.findComponents<ClientGeneral>()) {
        ClientScript* customer = table->_clientScript.get();
        if (!customer) continue;
        if (inState(*customer, customer->ClientCallFood.get())) ordering.push_back(table);
        if (inState(*customer, customer->ClientWaitGetPlate.get()))
            waitingForPlate.push_back(table);
    }

    if (carried == kEmptyHands) {
        if (engine::SceneObject* reward = _rewards.goal(world)) return {reward, true};
        if (engine::SceneObject* wardrobe = _wardrobe.destination(world)) return {wardrobe, true};
    }

    // At the sink, the whole stack is washed before more plates are fetched: a room whose tables
    // always have a plate waiting would otherwise keep the hands from ever coming free.
    if (carried == kDirtyStack && canWash)
        for (WashDishesScript* sink : sinks)
            if (inside(sink->sceneObject(), at)) return {&sink->sceneObject(), false};
    if (carried == kDirtyStack || carried == kEmptyHands) {
        if (!stackFull)
            if (auto* table = nearest(waitingForPlate, at)) return {table, false};
        if (carried == kDirtyStack && canWash)
            if (auto* sink = nearest(sinks, at)) return {sink, false};
    }
    // The rider's open order: his balloons' plate codes, when he waits at the window (a hired
    // courier fills it instead).
    MotoboyScript* rider = nullptr;
    if (world.services().prefs.getInt(keys::Courier1) != 1)
        for (MotoboyScript* candidate : world.findComponents<MotoboyScript>())
            if (candidate->foodChosen) rider = candidate;
    auto riderWants = [&](int code) {
        return rider && std::find(rider->_foodChosen.begin(), rider->_foodChosen.end(), code) !=
                            rider->_foodChosen.end();
    };
    if (carried == kEmptyHands) {
        // Fetch the food of the nearest counter a table asks for; with no table waiting, one
        // the rider asks for.
        std::vector<GrabFoodItem*> counters;
        for (ClientGeneral* table : ordering)
            for (GrabFoodItem* counter : world.findComponents<GrabFoodItem>())
                if (counter->_plateNumber == table->numberPlate + 1) counters.push_back(counter);
        if (counters.empty())
            for (GrabFoodItem* counter : world.findComponents<GrabFoodItem>())
                if (riderWants(counter->_plateNumber)) counters.push_back(counter);
        if (auto* counter = nearest(counters, at)) return {counter, true};
    }
    if (carried >= 1 && carried <= menu::kKinds) {
        std::vector<ClientGeneral*> wanting;
        for (ClientGeneral* table : ordering)
            if (table->numberPlate + 1 == carried) wanting.push_back(table);
        if (auto* table = nearest(wanting, at)) return {table, false};
        if (riderWants(carried)) return {&rider->sceneObject(), true};  // one plate per entry
        // A plate nobody wants, taken at a counter passed on the way to a purchase: the purchase
        // first (a sign takes the coins whatever the hands hold), else the way back and forth to
        // the bin kept the bot from the room's sign at the kitchen line's end for minutes.
        if (DesbloquearLugares* place = placeToBuy(world))
            return {&place->sceneObject(), place->_seeADToBuy};
        if (ordering.empty()) return {};  // hold the plate for the next customer
        if (auto* bin = nearest(world.findComponents<TrashScript>(), at)) return {bin, false};
    }
    return {};
}

DesbloquearLugares* AutoPlayer::placeToBuy(engine::World& world) {
    constexpr double kAdRetrySeconds =
        120;  // a skipped or failed advertisement is tried again later
    const int balance = DinheirosScript::balance(world.services().prefs);
    const bool adsOffered = world.services().prefs.getInt(keys::Arrow4) == 1;
    const double now = world.services().time.time();
    DesbloquearLugares* best = nullptr;
    const auto rank = NextPurchaseMission::purchaseOrder;
    for (DesbloquearLugares* place : world.findComponents<DesbloquearLugares>()) {
        if (place->bought) continue;
        if (place->_seeADToBuy) {
            auto asked = _adAskedAt.find(place->_nameOfPlace);
            if (!adsOffered || (asked != _adAskedAt.end() && now - asked->second < kAdRetrySeconds))
                continue;
            return place;
        }
        if (place->_quantiaDeDinheiro > balance) continue;
        if (!best || rank(*place) < rank(*best)) best = place;
    }
    return best;
}

bool AutoPlayer::closePanels(engine::World& world) {
    // A place that opens by advertisement asks first: the bot only enters one to watch it.
    if (bot::press(world, "Popups/AskAd/Yes")) return true;
    for (const char* close : {"Popups/NoAdsPanel/Close", "Popups/InfoPanel/Close"})
        if (bot::press(world, close)) return true;
    return false;
}

void AutoPlayer::watchPlaces(engine::World& world) {
    // Places only ever open (a reset closes them all), so the keys are compared only in a frame
    // where more places are open than before, not for every open place every frame.
    const auto places = world.findComponents<DesbloquearLugares>();
    const int open = static_cast<int>(
        std::count_if(places.begin(), places.end(),
                      [](const DesbloquearLugares* place) { return place->bought; }));
    const bool opened = open > _placesOpen;
    _placesOpen = open;
    if (!opened) return;
    for (DesbloquearLugares* place : places) {
        const std::string& key = place->_nameOfPlace;
        if (!place->bought) continue;
        if (_openAtStart.count(key) ||
            std::find(_placesBought.begin(), _placesBought.end(), key) != _placesBought.end())
            continue;
        _placesBought.push_back(key);
        _timeline.record(world, seats::isUpgradeKey(key) ? "upgrade" : "place", key,
                         _placePrices[key]);
    }
}

void AutoPlayer::beforeFrame(engine::World& world) {
    if (_wardrobe.play(world)) return;  // choosing a skin: the wardrobe's buttons, not the joystick
    engine::SceneObject* player = world.findWithTag(tags::Player);
    auto joysticks = world.findComponents<engine::Joystick>();
    SurgirPratosScript* hands = player ? player->get<SurgirPratosScript>() : nullptr;
    if (!player || !hands || joysticks.empty()) return;  // the loading screen
    if (!_placesSeen) {
        for (DesbloquearLugares* place : world.findComponents<DesbloquearLugares>())
            if (place->bought) _openAtStart.insert(place->_nameOfPlace);
        _placesSeen = true;
    }
    for (DesbloquearLugares* place : world.findComponents<DesbloquearLugares>())
        if (!place->_seeADToBuy)
            _placePrices.try_emplace(place->_nameOfPlace, place->_quantiaDeDinheiro);
    if (closePanels(world) || _away.usePanel(world) ||
        _calendarAndOffers.usePanels(world, _timeline) || _office.usePanel(world, _timeline) ||
        _rewards.usePanel(world))
        return;
    // The double-money boost is worth its advertisement whenever it is available.
    if (engine::SceneObject* boost = world.find("HUD/DoubleMoney"))
        if (auto* button = boost->get<engine::Button>(); button && button->interactable)
            button->press();
    engine::Joystick& joystick = *joysticks.front();
    const double now = world.services().time.time();

    Goal goal = choose(world, *player, *hands);
    engine::SceneObject* place = goal.place.get();
    if (place != _lastPlace.get()) {
        _steering.reset();
        _leaving = goal.enterAnew && place && inside(*place, player->position());
        _finalLeg = goal.direct;
        // A slower player thinks after each errand it walked to the end; a goal changed on the
        // way is taken at once, and cash is picked up at once and without a pause after it (it
        // would fade meanwhile, and the next piece often lies near).
        if (place && _arrived && !goal.direct) _pausedUntil = now + _pauseSeconds;
        _arrived = false;
        _lastPlace = place;
    }
    if (!place) {
        joystick.setInput(offSigns(world, player->position()));
        return;
    }
    if (now < _pausedUntil && !goal.direct) {
        joystick.setInput({0, 0});
        return;
    }
    if (_leaving) {
        // Step away from the zone until outside, then come back in to trigger it.
        glm::vec3 away = player->position() - goalPoint(*place);
        glm::vec2 direction = glm::length(glm::vec2(away.x, away.z)) > 1e-3f
                                  ? glm::normalize(glm::vec2(away.x, away.z))
                                  : glm::vec2(0, -1);
        joystick.setInput(direction);
        if (!inside(*place, player->position())) _leaving = false;
        return;
    }
    if (inside(*place, player->position())) {
        _arrived = !goal.direct;
        // Entering an advertisement place asks for its advertisement: one try, then others first.
        if (auto* forSale = place->get<DesbloquearLugares>(); forSale && forSale->_seeADToBuy)
            _adAskedAt[forSale->_nameOfPlace] = now;
        // Stay: tables serve and collect, the sink washes, a place is paid, while standing.
        joystick.setInput(place->get<DesbloquearLugares>() ? glm::vec2(0, 0)
                                                           : offSigns(world, player->position()));
        return;
    }
    constexpr float kOnTheSpot = 0.6f;
    if (!_finalLeg) {
        glm::vec3 approach = approachPoint(world, *place);
        if (floorDistance(player->position(), approach) > kOnTheSpot) {
            joystick.setInput(_steering.steer(world, player->position(), approach, now));
            return;
        }
        _finalLeg = true;
        _steering.reset();
    }
    const glm::vec2 input = _steering.steer(world, player->position(), goalPoint(*place), now);
    joystick.setInput(input == glm::vec2(0, 0) && !place->get<DesbloquearLugares>()
                          ? offSigns(world, player->position())
                          : input);
}

void AutoPlayer::watchCustomers(engine::World& world) {
    for (ClientScript* customer : world.findComponents<ClientScript>()) {
        if (!customer->isRunning()) continue;
        const void* now = customer->FSMController()._currentState;
        const void* before = _lastStates.count(customer) ? _lastStates[customer] : nullptr;
        if (now != before) {
            if (now == customer->ClientEating.get()) ++_served;
            if (now == customer->ClientGetOut.get() && before == customer->ClientCallFood.get())
                ++_lost;
        }
        _lastStates[customer] = now;
    }
}

AutoPlayer::AutoPlayer(const std::string& timeline, double pauseSeconds)
    : _timeline(timeline.empty() ? Timeline() : Timeline(timeline)), _pauseSeconds(pauseSeconds) {
    // Earnings are the wallet's announced rises; the first balance is written without an event.
    _subscription = DinheirosScript::OnChangeMoney.add([this](int balance) {
        if (balance > _lastBalance) _earned += balance - _lastBalance;
        _lastBalance = balance;
    });
}

AutoPlayer::~AutoPlayer() { DinheirosScript::OnChangeMoney.remove(_subscription); }

void AutoPlayer::afterFrame(engine::World& world) {
    _lastBalance = DinheirosScript::balance(world.services().prefs);
    watchCustomers(world);
    if (_placesSeen) watchPlaces(world);
}

void AutoPlayer::summary(std::ostream& out) const {
    // "N nouns (A B ...)", the list left out when empty.
    auto counted = [&out](const std::vector<std::string>& names, const char* noun) {
        out << names.size() << " " << noun;
        for (std::size_t i = 0; i < names.size(); ++i) out << (i ? " " : " (") << names[i];
        if (!names.empty()) out << ")";
    };
    out << "autoplay: earned " << _earned << ", served " << _served << " customers, lost " << _lost
        << " customers, bought ";
    counted(_placesBought, "places");
    out << ", hired ";
    counted(_office.hired(), "staff");
    out << ", asked for " << _rewards.collected() << " rewards";
    _calendarAndOffers.summary(out);
    _wardrobe.summary(out);
    out << "\n";
}
