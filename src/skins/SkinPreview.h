#pragma once
// The character on the wardrobe's turntable: it wears the equipped skin, changing the moment a skin
// is equipped, walks on the spot so the skin shows its walk, and the turntable sways to show it
// from either side while it keeps facing the camera.

#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Render.h"

class SkinPreview : public engine::Component {
  public:
    std::vector<std::string> _models;         // the character model of each skin number
    engine::Ref<engine::MeshView> _view;      // shows the equipped skin's model
    engine::Ref<engine::Animator> _animator;  // its "character" animator, walking
    engine::ObjectRef _turntable;             // swayed about the vertical axis
    float swingDegrees = 40.0f;               // to either side of the turntable's scene-set facing
    float swingSeconds = 8.0f;                // one full sway
    float _swingTime = 0.0f;

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    float _facing = 0.0f;
};
