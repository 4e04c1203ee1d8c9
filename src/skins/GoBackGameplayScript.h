#pragma once
// The wardrobe's end of a visit: the fade in when the wardrobe opens, and its exit button, which
// fades out, tells the restaurant through the stored flag "GetOutWardrobe" and unloads the
// wardrobe.

#include <string_view>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

class AudioManager;

class GoBackGameplayScript : public engine::Component {
  public:
    static constexpr double kFadeSeconds = 0.5;  // real time
    static constexpr int kWardrobeScene = 2;

    engine::ObjectRef _panelFadeOB;                    // the wardrobe's full-screen fade panel
    engine::Ref<engine::Animator> _panelFadeAnimator;  // its "FadeIn" / "FadeOut"
    engine::Ref<AudioManager> audioMan;  // the wardrobe's catalogue, whose drums stop at the exit

    void onStart() override;
    /// The exit button: stops the wardrobe's drums and fades out, then hands back to the
    /// restaurant.
    void ClickToGetOut();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    engine::Sequence panelFadeInStart();
    engine::Sequence panelFadeOutStart();
    void setFade(std::string_view parameter, bool value);
};
