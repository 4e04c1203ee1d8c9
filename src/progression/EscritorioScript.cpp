/*
 * Sells staff from lists that run in parallel by product number; lookups go through a bounds
 * check, so a short list reads as an absent entry. Whether someone is hired lives only in the
 * preference stored under the agent's name: onStart employs from it and showCards draws from it.
 * buyProduct checks in a fixed order, offered, hired, available, then price, and ends in hireNow,
 * refuse or refuseMoney. Entering the zone can stop the player's movement, which getOutStore must
 * release.
 */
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

// Null for an index below 0 or past the end. The pointer leads into the vector itself, so it must
// be used before that list changes.
template <class T>
const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

void OfficeHire::fields(engine::FieldVisitor& f) {
    f("agent", agent);
    f("needs", needs);
    f("needsText", needsText);
    f("needsPicture", needsPicture);
    f("offeredWith", offeredWith);
    f("offeredText", offeredText);
}

const OfficeHire* EscritorioScript::hire(int numberNPC) const { return at(_hires, numberNPC); }

// Products 0 and 1 look in _dishesNPC, higher ones in _waiterNPC at the number minus 2, so product
// 3 reads entry 1. Where that entry is missing or empty the hire's own agent is taken, as for
// product 4 when _waiterNPC holds two.
engine::SceneObject* EscritorioScript::agent(int numberNPC) const {
    const engine::ObjectRef* named =
        numberNPC < 2 ? at(_dishesNPC, numberNPC) : at(_waiterNPC, numberNPC - 2);
    if (named && *named) return named->get();
    const OfficeHire* h = hire(numberNPC);
    return h ? h->agent.get() : nullptr;
}

// Renaming an agent in the scene loses its stored hire, and two agents with one name would share
// it.
std::string EscritorioScript::key(int numberNPC) const {
    const engine::SceneObject* hired = agent(numberNPC);
    return hired ? hired->name() : std::string();
}

bool EscritorioScript::hired(int numberNPC) const {
    const std::string stored = key(numberNPC);
    return !stored.empty() && prefs().getInt(stored) == 1;
}

bool EscritorioScript::offered(int numberNPC) const {
    const OfficeHire* h = hire(numberNPC);
    if (!h || !at(_precosNPC, numberNPC)) return false;  // no price, nothing for sale
    // A place's key is written when its sign first shows: a missing key is not bought.
    return h->offeredWith.empty() ||
           (prefs().hasKey(h->offeredWith) && prefs().getInt(h->offeredWith) == 0);
}

// Unlike offeredWith, a needs key that is missing does not refuse the hire: it reads 0, the same
// as a bought place.
bool EscritorioScript::available(int numberNPC) const {
    const OfficeHire* h = hire(numberNPC);
    return offered(numberNPC) && (h->needs.empty() || prefs().getInt(h->needs) == 0);
}

int EscritorioScript::price(int numberNPC) const {
    const int* p = at(_precosNPC, numberNPC);
    return p ? *p : 0;
}

// Products not offered yet are skipped, so the answer can turn from true to false once a place is
// bought and its staff come on sale.
bool EscritorioScript::allHired() const {
    for (int n = 0; n < products(); ++n)
        if (offered(n) && !hired(n)) return false;
    return true;
}

void EscritorioScript::onStart() {
    // The stored value is 0 until the office is visited and 1 afterwards.
    if (prefs().hasKey(keys::ExclamationPoint)) {
        if (_spriteExclamation)
            _spriteExclamation->setActive(prefs().getInt(keys::ExclamationPoint) == 0);
    } else {
        if (_spriteExclamation) _spriteExclamation->setActive(true);
        prefs().setInt(keys::ExclamationPoint, 0);
    }
    for (int n = 0; n < products(); ++n)
        if (hired(n)) employ(n);
    showCards();
}

void EscritorioScript::showCards() {
    for (int n = 0; n < products(); ++n) {
        if (hired(n)) {
            setButtonOff(n);
            continue;
        }
        const bool open = offered(n);
        if (const auto* button = at(_storeBTN, n); button && *button)
            (*button)->interactable = open;
        // The closed case must come first: price() also gives 0 for a missing entry, which would
        // otherwise read as free with an advertisement. hire(n) cannot be null here, since n stays
        // below products().
        if (!open)
            setPriceText(n, engine::localize(services(), hire(n)->offeredText));
        else if (price(n) == 0)
            setPriceText(n, engine::localize(services(), "ui_free_with_ad"));
        else
            setPriceText(n, std::to_string(price(n)));
    }
}

void EscritorioScript::onTriggerEnter(engine::Collider& other) {
    // Anyone walking through the office has visited it; only the player gets the store.
    prefs().setInt(keys::ExclamationPoint, 1);
    if (_spriteExclamation) _spriteExclamation->setActive(false);
    // With everyone offered hired there is nothing left to buy: the player walks on.
    if (!other.sceneObject().compareTag(tags::Player) || allHired()) return;
    showCards();  // a place bought since the last visit may offer new hires
    if (_buyProductsPanel) _buyProductsPanel->setActive(true);
    _upDownMov = other.sceneObject().get<Movement>();
    if (_upDownMov) _upDownMov->canMove = false;
}

void EscritorioScript::getOutStore() {
    if (_buyProductsPanel) _buyProductsPanel->setActive(false);
    if (_upDownMov) _upDownMov->canMove = true;
}

void EscritorioScript::buyProduct(int numberNPC) {
    if (!offered(numberNPC) || hired(numberNPC)) return;  // a hired one is never charged again
    if (!available(numberNPC)) return refuse(numberNPC);
    if (price(numberNPC) == 0) {
        // The advertisement is its price, but the hire does not wait for how it ends.
        if (adsMan) adsMan->seeAdGetAjudante();
        return hireNow(numberNPC);
    }
    // Payment comes before the hire: a false result leaves the agent hidden and nothing stored.
    if (!DinheirosScript::removeMoneyPlayerprefs(prefs(), price(numberNPC)))
        return refuseMoney(numberNPC, price(numberNPC));
    hireNow(numberNPC);
}

// Appends without looking for duplicates, so it should run once per agent and session: onStart
// calls it for stored hires, and buyProduct turns hired products away before hireNow gets here.
void EscritorioScript::employ(int numberNPC) {
    engine::SceneObject* employed = agent(numberNPC);
    if (!employed) return;
    employed->setActive(true);
    // The agent's own kind says which job queue, if any, hands it work.
    if (auto* dishwasher = employed->get<NPCWashDishes>(); dishwasher && _callDishes)
        _callDishes->npcsDishes.push_back(dishwasher);
    if (auto* waiter = employed->get<WaiterScript>(); waiter && _callGarcom)
        _callGarcom->npcsWaiter.push_back(waiter);
}

void EscritorioScript::hireNow(int numberNPC) {
    if (key(numberNPC).empty()) return;
    employ(numberNPC);
    // Until this is written hired() still answers false, and the next start would not bring the
    // agent back.
    prefs().setInt(key(numberNPC), 1);
    setButtonOff(numberNPC);
    if (AudioManager* sounds = AudioManager::find(world())) sounds->Play(sounds::BuyPackSound);
}

// The product must be in _hires, because hire() is dereferenced unchecked; buyProduct ensures it
// by testing offered() first.
void EscritorioScript::refuse(int numberNPC) {
    const OfficeHire& h = *hire(numberNPC);
    // Products 1, 3 and 5 map to pictures 0, 1 and 2. Other numbers give -1, which at() turns into
    // null, so needsPicture is used; an empty name in the list falls back the same way.
    const int slot = numberNPC == 1 ? 0 : numberNPC == 3 ? 1 : numberNPC == 5 ? 2 : -1;
    const std::string* named = at(_spritesCantDo, slot);
    const std::string& picture = named && !named->empty() ? *named : h.needsPicture;
    if (_cantDoText) _cantDoText->text = engine::localize(services(), h.needsText);
    if (_cantDoImage && !picture.empty()) _cantDoImage->picture = picture;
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
    // The product may have been bought during the wait; writing the price then would cover its
    // hired mark.
    if (!hired(numberNPC)) setPriceText(numberNPC, std::to_string(price));
}

void EscritorioScript::setButtonOff(int numberNPC) {
    if (const auto* button = at(_storeBTN, numberNPC); button && *button)
        (*button)->interactable = false;
    setPriceText(numberNPC, engine::localize(services(), "ui_hired"));
}

void EscritorioScript::setPriceText(int numberNPC, const std::string& text) {
    if (const auto* label = at(_priceTexts, numberNPC); label && *label) (*label)->text = text;
}

// "buyProduct 3" yields an action for product 3, while "buyProduct 3x", a missing number or one
// too large for an int yields an empty function. The action captures the parsed number rather than
// the view, whose text may be gone when the button is pressed.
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
    f("_hires", _hires);
    f("_dishesNPC", _dishesNPC);
    f("_waiterNPC", _waiterNPC);
    f("_spritesCantDo", _spritesCantDo);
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
    f("_spriteExclamation", _spriteExclamation);
}
