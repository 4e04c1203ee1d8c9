#pragma once
// The character on the wardrobe's turntable: it wears the equipped skin, changing the moment a skin
// is equipped, walks on the spot so the skin shows its walk, and turns slowly.

#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Render.h"

class SkinPreview : public engine::Component {
public:
    std::vector<std::string> _models;       // the character model of each skin number
    engine::Ref<engine::MeshView> _view;     // shows the equipped skin's model
    engine::Ref<engine::Animator> _animator; // its "character" animator; walks while shown
    engine::ObjectRef _turntable;            // turned about the vertical axis
    float degreesPerSecond = 30.0f;

    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
