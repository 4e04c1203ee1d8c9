#include "progression/EscritorioScript.h"

#include <charconv>

#include "ads/AdsManager.h"
#include "core/AudioManager.h"
#include "core/DinheirosScript.h"
#include "core/Refusal.h"
#include "core/Sounds.h"
#include "core/StoredKeys.h"
#include "core/Tags.h"
#include "platform/Localization.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "staff/CallPlateGarcom.h"
#include "staff/CallWashDishes.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

namespace {

constexpr std::string_view kBuyAction = "buyProduct ";

template <class T>
const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

EscritorioScript::Product EscritorioScript::product(int numberNPC) const {
    switch (numberNPC) {
        case 0:
            return {keys::Dishes1, at(_dishesNPC, 0), Queue::Dishes};
        case 1:
            return {keys::Dishes2, at(_dishesNPC, 1), Queue::Dishes};
        case 2:
            return {keys::Waiter1, at(_waiterNPC, 0), Queue::Waiters};
        case 3:
            return {keys::Waiter2, at(_waiterNPC, 1), Queue::Waiters};
        case 4:
            return {keys::Cashier1, &_cashierNPC, Queue::None};
        case 5:
            return {keys::Courier1, &_courierNPC, Queue::None};
        default:
            return {{}, nullptr, Queue::None};
    }
}

bool EscritorioScript::hired(std::string_view key) const { return prefs().getInt(key) == 1; }

bool EscritorioScript::allHired() const {
    for (int n = 0; n < kProducts; ++n)
        if (!hired(product(n).key)) return false;
    return true;
}

void EscritorioScript::onStart() {
    if (prefs().hasKey(keys::ExclamationPoint)) {
        if (_spriteExclamation)
            _spriteExclamation->setActive(prefs().getInt(keys::ExclamationPoint) == 0);
    } else {
        if (_spriteExclamation) _spriteExclamation->setActive(true);
        prefs().setInt(keys::ExclamationPoint, 0);
    }
    for (int n = 0; n < kProducts; ++n) {
        const Product p = product(n);
        if (hired(p.key)) {
            employ(p);
            setButtonOff(n);
        } else if (n == 0) {
            setPriceText(0, engine::localize(services(), "ui_free_with_ad"));
        } else if (const int* price = at(_precosNPC, n)) {
            setPriceText(n, std::to_string(*price));
        }
    }
}

void EscritorioScript::onTriggerEnter(engine::Collider& other) {
    // Anyone walking through the office has visited it; only the player gets the store.
    prefs().setInt(keys::ExclamationPoint, 1);
    if (_spriteExclamation) _spriteExclamation->setActive(false);
    // With everyone hired there is nothing left to buy: the player walks on.
    if (!other.sceneObject().compareTag(tags::Player) || allHired()) return;
    if (_buyProductsPanel) _buyProductsPanel->setActive(true);
    _upDownMov = other.sceneObject().get<Movement>();
    if (_upDownMov) _upDownMov->canMove = false;
}

void EscritorioScript::getOutStore() {
    if (_buyProductsPanel) _buyProductsPanel->setActive(false);
    if (_upDownMov) _upDownMov->canMove = true;
}

void EscritorioScript::buyProduct(int numberNPC) {
    switch (numberNPC) {
        case 0:
            if (hired(keys::Dishes1)) return;
            // The advertisement is its price, but the hire does not wait for how it ends.
            if (adsMan) adsMan->seeAdGetAjudante();
            hire(0);
            return;
        case 1:
            if (prefs().getInt(keys::PlaceSecondSink) != 0)
                return refuse("comprarlavapratoserro", 0);
            break;
        case 2:
            break;
        case 3:
            if (prefs().getInt(keys::PlaceSushi) != 0) return refuse("comprargarcomerro", 1);
            break;
        // The cashier and the courier: a hired one is never charged again.
        case 4:
            if (hired(keys::Cashier1)) return;
            break;
        case 5:
            if (hired(keys::Courier1)) return;
            if (prefs().getInt(keys::PlaceRider) != 0) return refuse("comprarentregadorerro", 2);
            break;
        default:
            return;
    }
    const int* price = at(_precosNPC, numberNPC);
    if (!price) return;
    if (!DinheirosScript::removeMoneyPlayerprefs(prefs(), *price))
        return refuseMoney(numberNPC, *price);
    if (hired(product(numberNPC).key)) return;
    hire(numberNPC);
}

void EscritorioScript::employ(const Product& p) {
    engine::SceneObject* agent = p.agent ? p.agent->get() : nullptr;
    if (!agent) return;
    agent->setActive(true);
    if (p.queue == Queue::Dishes && _callDishes)
        _callDishes->npcsDishes.push_back(agent->get<NPCWashDishes>());
    if (p.queue == Queue::Waiters && _callGarcom)
        _callGarcom->npcsWaiter.push_back(agent->get<WaiterScript>());
}

void EscritorioScript::hire(int numberNPC) {
    const Product p = product(numberNPC);
    employ(p);
    prefs().setInt(p.key, 1);
    setButtonOff(numberNPC);
    if (AudioManager* sounds = AudioManager::find(world())) sounds->Play(sounds::BuyPackSound);
}

void EscritorioScript::refuse(std::string_view messageKey, int picture) {
    if (_cantDoText) _cantDoText->text = engine::localize(services(), std::string(messageKey));
    if (const std::string* sprite = at(_spritesCantDo, picture); sprite && _cantDoImage)
        _cantDoImage->picture = *sprite;
    if (_panelCantDo) _panelCantDo->setActive(true);
}

void EscritorioScript::refuseMoney(int numberNPC, int price) {
    const auto* label = at(_priceTexts, numberNPC);
    engine::Label* priceText = label ? label->get() : nullptr;
    feelRefusal(world(), priceText ? &priceText->sceneObject() : nullptr);
    if (!priceText) return;
    setPriceText(numberNPC, moreNeeded(services(), price - DinheirosScript::balance(prefs()) + 1));
    startSequence(showPriceAgain(numberNPC, price));
}

engine::Sequence EscritorioScript::showPriceAgain(int numberNPC, int price) {
    co_await engine::waitRealtime(kMissingShownSeconds);
    if (!hired(product(numberNPC).key)) setPriceText(numberNPC, std::to_string(price));
}

void EscritorioScript::setButtonOff(int numberNPC) {
    if (const auto* button = at(_storeBTN, numberNPC); button && *button)
        (*button)->interactable = false;
    setPriceText(numberNPC, engine::localize(services(), "ui_hired"));
}

void EscritorioScript::setPriceText(int numberNPC, const std::string& text) {
    if (const auto* label = at(_priceTexts, numberNPC); label && *label) (*label)->text = text;
}

std::function<void()> EscritorioScript::buttonAction(std::string_view name) {
    if (name == "getOutStore") return [this] { getOutStore(); };
    if (!name.starts_with(kBuyAction)) return {};
    name.remove_prefix(kBuyAction.size());
    int numberNPC = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), numberNPC);
    if (error != std::errc() || end != name.data() + name.size()) return {};
    return [this, numberNPC] { buyProduct(numberNPC); };
}

void EscritorioScript::fields(engine::FieldVisitor& f) {
    f("_buyProductsPanel", _buyProductsPanel);
    f("_dishesNPC", _dishesNPC);
    f("_waiterNPC", _waiterNPC);
    f("_cashierNPC", _cashierNPC);
    f("_courierNPC", _courierNPC);
    f("_precosNPC", _precosNPC);
    f("_storeBTN", _storeBTN);
    f("_priceTexts", _priceTexts);
    f("_callDishes", _callDishes);
    f("_callGarcom", _callGarcom);
    f("_upDownMov", _upDownMov);
    f("adsMan", adsMan);
    f("_panelCantDo", _panelCantDo);
    f("_cantDoText", _cantDoText);
    f("_cantDoImage", _cantDoImage);
    f("_spritesCantDo", _spritesCantDo);
    f("_spriteExclamation", _spriteExclamation);
}
