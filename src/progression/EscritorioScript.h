#pragma once
// The office: a zone where the player hires staff. Walking in stops the player and opens the store
// panel, one card per hire the scene lists in `_hires` (by product number): dishwashers, waiters,
// the cashier and the courier. A hire priced 0 is hired for a rewarded advertisement; a hire may
// need a place bought first (refused with its own message while it is for sale) and may be
// offered only once a place is bought (the second room's staff: until then its card is greyed out
// and names that place).
// A hire shows the agent and hands a dishwasher or a waiter to its job queue (the cashier and the
// courier find their own work); hires are stored under the agent's name and restored at every
// start in product order, so after a restart each queue holds its agents in number order.
// A hire the wallet cannot pay is refused in place: the price shakes with the refusal sound and
// says for a moment how many coins are missing. With everyone offered hired the player walks
// through.

#include <string>
#include <string_view>
#include <vector>

#include "core/Movement.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

class AdsManager;
class CallPlateGarcom;
class CallWashDishes;

/// One product of the office.
struct OfficeHire {
    engine::ObjectRef agent;   // hidden until hired; its name is the stored key ("Waiter1")
                               // (products 0-3: the office's _dishesNPC and _waiterNPC)
    std::string needs;         // a place key that refuses the hire while it is for sale
    std::string needsText;     // the refusal's message, a localisation key
    std::string needsPicture;  // the refusal's picture
    std::string offeredWith;   // a place key: offered only once it is bought
    std::string offeredText;   // until then the card's foot names it (a localisation key)

    void fields(engine::FieldVisitor& f);
};

class EscritorioScript : public engine::Component {
  public:
    static constexpr double kMissingShownSeconds =
        2.5;  // a refused price says what is missing this long

    engine::ObjectRef _buyProductsPanel;
    std::vector<OfficeHire> _hires;  // the products by number
    // The first room's dishwashers and waiters, products 0-1 and 2-3: the agents of those
    // products when the scene names them.
    std::vector<engine::ObjectRef> _dishesNPC, _waiterNPC;
    // The refusal pictures of products 1, 3 and 5 (the second dishwasher, the second waiter, the
    // courier) when the scene names them; the other refusals show their hire's needsPicture.
    std::vector<std::string> _spritesCantDo;
    std::vector<int> _precosNPC;                          // prices by product; 0: an advertisement
    std::vector<engine::Ref<engine::Button>> _storeBTN;   // the store buttons by product
    std::vector<engine::Ref<engine::Label>> _priceTexts;  // each card's price, its mark or "hired"
    engine::Ref<CallWashDishes> _callDishes;
    engine::Ref<CallPlateGarcom> _callGarcom;
    engine::Ref<Movement> _upDownMov;  // the player, remembered on entering
    engine::Ref<AdsManager> adsMan;
    engine::ObjectRef _panelCantDo;  // the refusal panel
    engine::Ref<engine::Label> _cantDoText;
    engine::Ref<engine::Image> _cantDoImage;
    engine::ObjectRef _spriteExclamation;  // over the office until the first visit

    /// Buys a product from the store panel; a number out of the list, or a product not offered
    /// yet, does nothing.
    void buyProduct(int numberNPC);
    /// Closes the store panel and lets the player walk again.
    void getOutStore();

    int products() const { return static_cast<int>(_hires.size()); }
    /// The product's stored key (its agent's name), empty without an agent.
    std::string key(int numberNPC) const;
    bool hired(int numberNPC) const;
    /// It has a price, and the place it is offered with, if any, is bought.
    bool offered(int numberNPC) const;
    /// Offered, and the place it needs, if any, is no longer for sale.
    bool available(int numberNPC) const;
    /// Its price; 0 for an advertisement or a number out of the list.
    int price(int numberNPC) const;

    /// Restores the stored hires and the exclamation mark.
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    /// "buyProduct N" and "getOutStore", bound to the panel's buttons.
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    const OfficeHire* hire(int numberNPC) const;
    /// The product's agent, or null.
    engine::SceneObject* agent(int numberNPC) const;
    bool allHired() const;
    /// Sets each card as its hire stands: hired, locked until its place is bought, or for sale.
    void showCards();
    /// Shows the agent and appends it to its queue.
    void employ(int numberNPC);
    void hireNow(int numberNPC);
    void refuse(int numberNPC);
    void refuseMoney(int numberNPC, int price);
    engine::Sequence showPriceAgain(int numberNPC, int price);
    /// Greys the product's card out and marks it hired.
    void setButtonOff(int numberNPC);
    void setPriceText(int numberNPC, const std::string& text);
};
