#pragma once
// Dresses the player: places a copy of the equipped skin's character model under the player and
// hands that model's animator to the walking, so the skin walks as the player does. The model is
// chosen when the player is created (worn from the first frame) and again after a wardrobe visit.

#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"

class UpDownMovement;

class PlayerSkinUse : public engine::Component {
  public:
    static constexpr float kLift = 0.1f;  // the copy stands this high above the player's origin

    std::vector<engine::TemplateRef> _skinsPrefabs;  // one character model per skin number
    engine::ObjectRef _dadOB;                        // the part of the player the model goes under
    engine::Ref<UpDownMovement> _upDownMov;
    engine::ObjectRef skinUsing;  // the model copy worn now

    /// Stores skin 0 as equipped when nothing is, and puts on the equipped skin.
    void onCreated() override;
    /// Replaces the worn model with the equipped skin's, where it stood and facing the same way,
    /// and lets the player walk again.
    void changeSkin();
    void fields(engine::FieldVisitor& f) override;

  private:
    void wear(engine::SceneObject* copy);
    const engine::TemplateRef& equipped() const;
};
