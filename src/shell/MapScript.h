#pragma once
// The map view: swaps the following camera for a camera above the whole restaurant and hides
// the buttons that would cover it. The game keeps running meanwhile.

#include <string_view>
#include <vector>

#include "platform/Component.h"

class MapScript : public engine::Component {
  public:
    engine::ObjectRef _mapCamOB;                   // the camera above the restaurant
    engine::ObjectRef _panelMapCam;                // the map's panel with its close button
    engine::ObjectRef _camPlayer;                  // the camera that follows the player
    std::vector<engine::ObjectRef> _btnsToSetOff;  // hidden while the map shows

    /// Shows the map: player camera off, map camera and panel on, then the buttons off in order.
    void camMapOn();
    /// The reverse of camMapOn.
    void camMapOff();

    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void show(bool map);
};
