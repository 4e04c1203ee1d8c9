#pragma once
// Turns the camera it sits on so that a subject (the wardrobe's turntable) is seen at a chosen
// point of the screen: one point for a screen wider than tall, another for a tall one, so that
// the character stays clear of the interface beside it or below it. The camera keeps its place.

#include <glm/glm.hpp>

#include "platform/Component.h"

class SubjectFraming : public engine::Component {
  public:
    engine::ObjectRef _subject;  // what to keep in view
    float _subjectHeight = 0;    // the point above it that is aimed at
    glm::vec2 _wideAt{
        0.0f};  // where it is seen on a wide screen: -1..1 left to right, bottom to top
    glm::vec2 _tallAt{0.0f};  // on a tall screen
    float _tallFieldOfView =
        0;  // the lens on a tall screen, wider so the subject fits above what is below it

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    float _wideFieldOfView = 0;  // the camera's own lens, as the scene set it
};
