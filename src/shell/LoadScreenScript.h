#pragma once
// The loading screen: opens the scene of build index numberScene in the background,
// replacing the loading scene, and follows the load's progress.

#include <memory>

#include "platform/Component.h"
#include "platform/World.h"

class LoadScreenScript : public engine::Component {
public:
    int numberScene = 1;  // build index of the scene to open

    /// The bar's value: load progress / 0.9, clamped to [0, 1] (the load stops at 0.9 until switched in).
    float barValue() const;

    void onStart() override;
    void fields(engine::FieldVisitor& f) override;

private:
    engine::Sequence loadInBackground();
    std::shared_ptr<const engine::SceneLoad> _load;
};
