#pragma once
// The restaurant's end of a wardrobe visit, on the wardrobe zone. Stepping in (the player's
// middle inside the zone, not a shoulder brushing its edge in passing) freezes the player, stops
// the drums and fades the screen out; then the wardrobe scene is loaded on top of the restaurant,
// whose camera and interface are hidden while everything else (customers, staff, the interface's
// timers) goes on. The wardrobe says it has closed through the stored flag "GetOutWardrobe",
// polled every frame: the restaurant then shows itself again, dresses the player in the chosen
// skin and fades back in.

#include <string>
#include <string_view>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

class PlayerSkinUse;
class UpDownMovement;

class GoToChangeSkin : public engine::Component {
  public:
    static constexpr double kFadeSeconds = 0.5;  // real time, whatever the game's time scale
    static constexpr int kWardrobeScene = 2;     // build index of the wardrobe

    engine::ObjectRef _canvasOB;  // the restaurant's interface (its canvas is switched off)
    engine::ObjectRef _camOB;     // the restaurant's camera
    engine::Ref<PlayerSkinUse> playerSkin;
    engine::Ref<UpDownMovement> upDownMov;
    engine::ObjectRef openMenu;  // the full-screen fade panel
    engine::Ref<engine::Animator>
        animatorScreen;  // openMenu's "FadeIn" / "FadeOut"; taken at start
    bool gotIn = false;  // the wardrobe is open and the restaurant waits for it to close

    void onStart() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;
    void onStep() override;
    /// Loads the wardrobe on top of the restaurant and hides the restaurant's camera and interface.
    void goToWardrobe();
    /// Hides the fade panel and lets the player walk (a close button of the panel).
    void clickedX();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;
    std::string stateName() const override;

  private:
    engine::Sequence FadeInAnim();
    engine::Sequence FadeOutAnim();
    bool stepsIn(const engine::SceneObject& visitor) const;
    void goIn();
    bool _fading = false;        // a fade in either direction is running
    bool _playerInside = false;  // the player's middle is in the zone: one trip per entry
};
