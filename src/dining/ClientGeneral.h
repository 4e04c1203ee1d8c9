#pragma once
// A table's service point: its zone and what is drawn on the table. It shows the order balloon
// and the mood face, takes the served food, shows and gives away the dirty plate, and pays the
// bill by dropping cash pieces next to the table. It files and withdraws the staff's jobs, and
// tells the customer slot what happened (food served, plate collected, patience ran out).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/StaffJobs.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/UI.h"

class ClientScript;
class SurgirPratosScript;

class ClientGeneral : public engine::Component {
  public:
    static constexpr int kSuitcaseDraw = 100;  // a suitcase drops when a draw in [0, 100) ...
    static constexpr int kSuitcaseMaxHit = 4;  // ... is 4 or less: 5 times in 100
    static constexpr float kSuitcaseHeight = 1.0f;
    static constexpr int kFoodKinds = 6;  // the first room's, the least a job queue knows

    int numberPlate = 0;                      // food kind of the current order
    int howMuchMoney = 0;                     // the bill in cash pieces
    int numberTransform = 0;                  // the table's number in the staff job queues
    engine::Ref<WaiterJobs> _callFood;        // the waiter job queue
    engine::Ref<DishJobs> _callDishes;        // the dishwasher job queue
    engine::Ref<ClientScript> _clientScript;  // the table's customer slot
    std::vector<int> _menu;  // the food kinds served here (dining/Menu.h); empty: the first room's
    engine::Ref<engine::PictureDisplay> _spriteRendBalao;  // the order balloon (shows the food)
    engine::Ref<engine::PictureDisplay> _spriteRendEmote;  // the mood face in the balloon
    std::vector<std::string> _spritesAppear;               // food pictures by food kind
    std::vector<std::string> _spritesEmotion;  // mood faces, calm first; the count is the patience
    std::vector<engine::ObjectRef> _platesAppear;    // 0 dirty plate, kind + 2 the served food
    std::vector<engine::TemplateRef> prefabsDinDin;  // cash pieces: 0 normal, 1 double money
    engine::TemplateRef _prefabMaleta;               // the cash suitcase
    glm::vec3 size{0.0f};                            // the box in which cash lands
    engine::ObjectRef transformSpawnLocation;        // its centre
    int numberEmotion = 0;                           // current mood step
    bool doubleMoney = false;                        // the double-money boost is on

    /// A new order: calm face, the food's picture, balloon shown.
    void appearBaloon();
    /// One mood step; past the last face the customer is told its patience ran out, and leaves
    /// without paying.
    void plusEmotion();
    /// The customer has eaten: the food goes, the dirty plate shows.
    void appearDirtyPlate();
    /// The order is served: its food shows on the table and the balloon goes.
    void plateAppear();
    /// Pays the bill: the dirty plate goes, the cash pieces drop, now and then a suitcase too.
    void sendMoney();

    /// Reports scene lists that are too short to serve every food.
    void onStart() override;
    /// The player serves the ordered food or collects the dirty plate; a waiter sent here hands
    /// over its plate; a dishwasher sent here takes the dirty plate.
    void onTriggerStay(engine::Collider& other) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    // What the player and the staff share: the food changes hands, the bill is paid.
    void handOver(SurgirPratosScript& carrier);
    void collect();
    void servePlayer(SurgirPratosScript& plates);
    void collectFromPlayer(SurgirPratosScript& plates);
    void serveWaiter(WaiterAgent& waiter, SurgirPratosScript& plates);
    void collectFromDishwasher(DishwasherAgent& dishwasher);
    void showPlate(int index, bool shown);
    void hideBalloon();
};
