#pragma once
// The office: a zone where the player hires staff. Walking in stops the player and opens the store
// panel with six products: the first dishwasher (for a rewarded advertisement), the second
// dishwasher (needs the second sink), the first waiter, the second waiter (needs the sushi
// station), the cashier and the courier (needs the rider's stand). A hire shows the agent and
// hands a dishwasher or a waiter to its job queue (the cashier and the courier find their own
// work); hires are stored and restored at every start, dishwashers first, so after a restart the
// queues hold agent 1 before agent 2.
// A hire the wallet cannot pay is refused in place: the price shakes with the refusal sound and
// says for a moment how many coins are missing. With everyone hired the player walks through.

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

class EscritorioScript : public engine::Component {
  public:
    static constexpr int kProducts =
        6;  // 0, 1 dishwashers; 2, 3 waiters; 4 the cashier; 5 the courier
    static constexpr double kMissingShownSeconds =
        2.5;  // a refused price says what is missing this long

    engine::ObjectRef _buyProductsPanel;
    std::vector<engine::ObjectRef> _dishesNPC;           // the two dishwashers, hidden until hired
    std::vector<engine::ObjectRef> _waiterNPC;           // the two waiters, hidden until hired
    engine::ObjectRef _cashierNPC;                       // the cashier, hidden until hired
    engine::ObjectRef _courierNPC;                       // the courier, hidden until hired
    std::vector<int> _precosNPC;                         // prices by product; entry 0 is never read
    std::vector<engine::Ref<engine::Button>> _storeBTN;  // the store buttons by product
    std::vector<engine::Ref<engine::Label>> _priceTexts;  // each card's price, its mark or "hired"
    engine::Ref<CallWashDishes> _callDishes;
    engine::Ref<CallPlateGarcom> _callGarcom;
    engine::Ref<Movement> _upDownMov;  // the player, remembered on entering
    engine::Ref<AdsManager> adsMan;
    engine::ObjectRef _panelCantDo;  // the refusal panel
    engine::Ref<engine::Label> _cantDoText;
    engine::Ref<engine::Image> _cantDoImage;
    std::vector<std::string>
        _spritesCantDo;  // 0 the dishwasher refusal, 1 the waiter refusal, 2 the courier's
    engine::ObjectRef _spriteExclamation;  // over the office until the first visit

    /// Buys product 0 to 5 from the store panel; any other number does nothing.
    void buyProduct(int numberNPC);
    /// Closes the store panel and lets the player walk again.
    void getOutStore();

    /// Restores the stored hires and the exclamation mark.
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    /// "buyProduct N" and "getOutStore", bound to the panel's buttons.
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    enum class Queue { None, Dishes, Waiters };  // the job queue a hire joins
    struct Product {
        std::string_view key;  // stored 1 once hired
        const engine::ObjectRef* agent;
        Queue queue;
    };
    Product product(int numberNPC) const;
    bool hired(std::string_view key) const;
    bool allHired() const;
    /// Shows the agent and appends it to its queue.
    void employ(const Product& product);
    void hire(int numberNPC);
    void refuse(std::string_view messageKey, int picture);
    void refuseMoney(int numberNPC, int price);
    engine::Sequence showPriceAgain(int numberNPC, int price);
    /// Greys the product's card out and marks it hired.
    void setButtonOff(int numberNPC);
    void setPriceText(int numberNPC, const std::string& text);
};
