#pragma once
// Screen-space interface: a Canvas, elements placed by UiRect, and labels, images, buttons,
// sliders and the on-screen joystick; plus picture displays placed in the world (balloons).
// Every element is a component on its own object: hiding the object hides the element.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace engine {

/// The screen. Elements below it are laid out in UI units: the screen's shorter side is
/// referenceHeight units (its height in landscape, its width in portrait) and the other side as
/// long as its aspect ratio makes it, so layouts read the same on phones and desktops.
/// A screen canvas below another one keeps its place in the layout and only draws its part
/// (an open panel) in its own order, above the canvases of lower order; switched off, it hides it.
class Canvas : public Component {
  public:
    float referenceHeight = 1080.0f;
    int order = 0;                 // canvases with a higher order draw on top
    bool worldSpace = false;       // drawn at the object's place in the world, facing the camera
    float unitsPerMeter = 100.0f;  // world-space only: UI units in one world unit
    void fields(FieldVisitor& f) override;
};

/// Where an element sits in its parent's rectangle (the parent UiRect, or the whole canvas).
class UiRect : public Component {
  public:
    glm::vec2 anchor{
        0.5f};              // point of the parent's rectangle: (0, 0) bottom left, (1, 1) top right
    glm::vec2 pivot{0.5f};  // point of this rectangle that sits on the anchor
    glm::vec2 offset{0.0f};  // moved from there, in UI units
    glm::vec2 size{100.0f};  // in UI units; 0 on an axis stretches over the parent on that axis
    glm::vec4 padding{
        0.0f};  // left, bottom, right, top: kept clear of the children (a banner's strip)
    // Another place on a canvas wider than tall (a phone held sideways), used when wideAnchor is
    // set (not negative): what fits in a row there may need a row of its own upright.
    glm::vec2 wideAnchor{-1.0f};
    glm::vec2 widePivot{0.5f};
    glm::vec2 wideOffset{0.0f};

    /// This rectangle (x, y of the bottom-left corner, width, height) in UI units of the canvas.
    glm::vec4 canvasRect(glm::vec2 canvasSize) const;
    /// The rectangle its children are placed in: canvasRect without the padding.
    glm::vec4 contentRect(glm::vec2 canvasSize) const;
    void fields(FieldVisitor& f) override;
};

class Label : public Component {
  public:
    std::string text;
    float fontSize = 40.0f;  // UI units
    glm::vec4 color{1.0f};
    std::string align = "center";  // "left", "center" or "right"
    bool outline = true;           // a dark rim keeps text readable over the scene
    void fields(FieldVisitor& f) override;
};

/// A picture (data/textures/<picture>.png) or, without one, a filled rounded rectangle.
/// Switching the component off hides the picture but keeps the object (and its children).
class Image : public Component {
  public:
    std::string picture;
    glm::vec4 color{1.0f};  // tint; its alpha fades the image
    float cornerRadius = 0.0f;
    void fields(FieldVisitor& f) override;
};

/// What a button runs when pressed, bound in the scene: an action of a component on an object.
struct ButtonAction {
    ObjectRef target;
    std::string component;  // the component's class name
    std::string action;     // the name its buttonAction knows
    /// What the press runs: the action of the first such component on the target that has it;
    /// empty when none has.
    std::function<void()> resolve() const;
    void fields(FieldVisitor& f);
};

class Button : public Component {
  public:
    bool interactable = true;          // false: shown greyed and presses do nothing
    std::vector<ButtonAction> clicks;  // run in order on each press
    Event<> onClick;                   // handlers added by code, run after the bound actions
    Event<> onRefusedPress;  // handlers added by code, run when a press meets the greyed button

    /// Presses the button as a click would: false (and nothing runs) when hidden or not
    /// interactable; a shown button that is not interactable tells onRefusedPress.
    bool press();
    /// Removes every handler added by code (the scene's bindings stay).
    void removeAllListeners() { onClick.clear(); }
    void fields(FieldVisitor& f) override;
};

class Slider : public Component {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    glm::vec4 fillColor{0.35f, 0.8f, 0.35f, 1.0f};
    void fields(FieldVisitor& f) override;
};

/// The fixed on-screen joystick. Touch, mouse, keyboard and gamepad (and test scripts) feed the
/// same two axes, each in [-1, 1] and 0 when released.
class Joystick : public Component {
  public:
    float deadZone = 0.05f;  // inputs shorter than this read as released
    float horizontal() const { return _axes.x; }
    float vertical() const { return _axes.y; }
    /// Sets the axes from an input; longer than 1 is cut to the unit circle.
    void setInput(glm::vec2 axes);
    void fields(FieldVisitor& f) override;

  private:
    glm::vec2 _axes{0.0f};
};

/// A picture shown in the world at its object's place, turned to face the camera.
class PictureDisplay : public Component {
  public:
    std::string picture;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // world units
    void fields(FieldVisitor& f) override;
};

}  // namespace engine
