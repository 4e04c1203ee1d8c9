#pragma once
// The loading screen: opens the scene of build index numberScene in the background,
// replacing the loading scene, and shows the load's progress on its bar.

#include <memory>

#include "platform/Component.h"
#include "platform/UI.h"
#include "platform/World.h"

class LoadScreenScript : public engine::Component {
  public:
    static constexpr float kSwitchInProgress = 0.9f;  // the load waits there until switched in

    int numberScene = 1;                 // build index of the scene to open
    engine::Ref<engine::Slider> slider;  // the progress bar, 0 to 1

    /// The bar's value for a load progress: progress / 0.9, clamped to [0, 1].
    static float barValue(float progress);

    void onStart() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    engine::Sequence loadInBackground();
};
