#pragma once
// The delivery rider at his hand-over window: an order of one to four foods in balloons; the
// player brings the plates one entry at a time; with the last plate he rides off on a 60-second
// trip and, back at the window, drops his pay in cash pieces and shows a new order.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/UI.h"

class AudioManager;
class SurgirPratosScript;

class MotoboyScript : public engine::Component {
  public:
    static constexpr float kTripSeconds = 60.0f;        // the whole trip
    static constexpr float kRideBackAtSeconds = 57.0f;  // riding back from then on
    static constexpr int kDelivered = 12;               // a balloon's plate code once delivered
    /// Cash pieces the rider pays per food kind 0 to 7, one more than its table bill.
    static constexpr int kRewards[8] = {3, 4, 5, 6, 4, 7, 15, 13};

    std::vector<engine::Ref<engine::PictureDisplay>>
        _spriteRendBalao;                             // the order balloons, at least 4
    std::vector<std::string> _spritesBaloes;          // balloon picture per food kind
    std::vector<engine::TemplateRef> _prefabsDinDin;  // [0] normal cash, [1] double-money cash
    engine::Ref<engine::Slider> _motoboySlider;       // trip progress in seconds
    engine::Ref<engine::Animator> _motoboyAnimator;   // "Parado", "Indo", "Voltando"
    engine::Ref<engine::Animator> _motoboyWindow;     // "Opening"
    glm::vec3 size{0.0f};                             // the payment lands within this box
    engine::ObjectRef transformSpawnLocation;         // centre of the payment drop
    std::vector<int> _foodChosen;                     // plate code per balloon; 12 once delivered
    int _amountOfMoney = 0;                           // pieces to pay on the next return
    int _amountOfBaloes = 0;                          // open balloons minus 1
    bool foodChosen = false;                          // an order is open for hand-over
    bool goToTravel = false;
    float timeToTravelNow = 0.0f;
    bool doubleMoney = false;  // set by the double-money boost
    bool indo = false;         // riding out
    bool voltando = false;     // riding back
    bool parado = false;       // at rest at the window
    engine::Ref<AudioManager> audioMan;

    /// Takes the carried plate if the open order asks for it (the first matching balloon) and
    /// empties the hands; the last plate of the order starts the trip. False when nothing matched.
    bool handOver(SurgirPratosScript& plates);
    /// The plate code of the open order's first balloon still to deliver, or 0 with none open.
    int wantedPlate() const;

    void onStart() override;
    void onStep() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;
    void fields(engine::FieldVisitor& f) override;
    std::string stateName() const override {
        return indo ? "Indo" : voltando ? "Voltando" : "Parado";
    }

  private:
    void choosePlate();
    void pay();
    void animate(std::string_view on);
};
