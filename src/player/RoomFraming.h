#pragma once
// Frames the building on the camera it sits on, for the shape of the screen: a narrow screen
// widens the lens and looks down more steeply, so the room is not cut to a strip. Beside a
// following camera it steps after it and keeps its view inside the walls, coming nearer and
// stopping there rather than show what lies past them, with the interface's top row over the
// back wall's top. With `_wholeBuilding` (the map) it stands as near as it can while the whole
// building fits the screen.

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"

class RoomFraming : public engine::Component {
  public:
    std::vector<engine::ObjectRef> _walls;  // the building's walls (box colliders)
    float _wallHeight = 0;                  // how high they rise
    float _openFront = 0;                   // how far the view may reach past the low front wall
    float _minHorizontalFov = 0;            // degrees the view spans across at least
    engine::ObjectRef _hud;       // the interface's canvas: its elements hung from the top
    float _hudGap = 0;            // kept below them (its units)
    bool _wholeBuilding = false;  // show all of it (the map) instead of keeping inside it
    float _margin = 0;            // the whole building: share of the screen free at each edge

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    float topShare(
        float aspect) const;  // of the screen's height, what the interface's top row takes

    // The lens the scene gave the camera, and how far ahead of it it looks at the floor.
    float _scenePitch = 0, _sceneFov = 0, _sceneDistance = 0;
};
