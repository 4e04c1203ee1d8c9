#pragma once
// Where every shown interface element is on the screen this frame, in drawing order: screen
// canvases scaled to the window, world-space canvases at their objects facing the camera (never so
// small that a text reads under kMinWorldTextPixels, nor cut by the screen's edge).
// Drawing and pointer routing both read it; it needs no GL.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
class Button;
class Canvas;
class Joystick;
class SceneObject;
class World;
}  // namespace engine

namespace engine::view {

class Appearances;

/// How a canvas maps onto the screen: UI point (x, y) (origin bottom-left, y up) lands on the
/// drawable pixel origin + (x, -y) * unit.
struct CanvasPlacement {
    glm::vec2 size{0.0f};    // the canvas in UI units
    glm::vec2 origin{0.0f};  // pixel of the canvas's bottom-left corner
    float unit = 1;          // pixels per UI unit
};

/// A screen canvas: referenceHeight units along the viewport's shorter side (its height held
/// sideways, its width held upright), the other side as long as the aspect makes it.
CanvasPlacement screenPlacement(float referenceHeight, glm::ivec2 viewport);
/// A UI rectangle (bottom-left corner and size, UI units) in pixels from the top-left.
render::Rect toPixels(glm::vec4 uiRect, const CanvasPlacement& placement);

/// One element of the frame's interface.
struct UiElement {
    const SceneObject* object = nullptr;
    render::Rect rect;         // drawable pixels, top-left corner
    render::Rect area;         // where it takes presses: the rectangle without a held shrink
    float unit = 1;            // pixels per UI unit, after the element's pop and press scaling
    float alpha = 1;           // fades of the element and its ancestors
    bool held = false;         // inside a button that a pointer holds down
    bool greyed = false;       // inside a button that is not interactable
    Button* button = nullptr;  // the nearest button at or above the element
    bool inJoystick = false;   // part of the joystick (it never blocks a press)
};

class UiLayout {
  public:
    static constexpr const char* kHandleName = "Handle";  // the joystick child that shows the axes
    static constexpr float kHandleTravel = 0.3f;  // handle reach, in joystick rectangle sides
    static constexpr float kMinWorldTextPixels =
        12;  // the least a text in the world reads, in pixels

    /// Lays out every shown canvas of the world for the viewport and camera; `held` buttons
    /// shrink a little and darken; `appearances` (may be null) times pop-up elements.
    void build(World& world, glm::ivec2 viewport, const render::Camera& camera,
               const std::vector<const Button*>& held, Appearances* appearances);

    /// Every shown element: world-space canvases far to near, then screen canvases by order
    /// (a canvas inside another one by its own order), each parent before its children.
    const std::vector<UiElement>& elements() const { return _elements; }
    /// The element of an object, or null when it is not shown.
    const UiElement* elementOf(const SceneObject& object) const;
    /// The shown, interactable button a press at `point` lands on: the topmost button there,
    /// unless a picture drawn above it covers the point. Null when there is none.
    Button* buttonAt(glm::vec2 point) const;
    /// The first shown joystick and its rectangle (null when there is none).
    Joystick* joystick() const { return _joystick; }
    render::Rect joystickRect() const { return _joystickRect; }
    /// Pixels of pointer travel that push the joystick fully over.
    float joystickTravel() const;
    glm::ivec2 viewport() const { return _viewport; }

  private:
    // An affine map of pixels: p -> p * scale + shift.
    struct Warp {
        float scale = 1;
        glm::vec2 shift{0.0f};
        glm::vec2 apply(glm::vec2 p) const { return p * scale + shift; }
    };
    struct Visit {
        glm::vec4 parentRect;  // UI units of the canvas
        Warp warp;
        float alpha;
        bool held, greyed, inJoystick;
        Button* button;
        const SceneObject* layer;  // the canvas being laid out
    };
    struct Layer {  // a canvas inside another, waiting for its turn
        int order;
        CanvasPlacement placement;
        Visit state;
    };
    struct CanvasEntry {
        const SceneObject* object;
        const Canvas* canvas;
        CanvasPlacement placement;
        float depth;  // world canvases: distance from the camera; screen canvases: -1
        float alpha;
    };
    /// Whether an object above this one has a canvas.
    static bool insideCanvas(const SceneObject& object);
    void addCanvas(const SceneObject& object, const Canvas& canvas, glm::ivec2 viewport,
                   const render::Camera& camera, const glm::mat4& viewProjection);
    void visit(const SceneObject& object, const CanvasPlacement& placement, Visit state);
    /// The smallest font of the shown texts at and below an object (0 when there is none).
    static float smallestFont(const SceneObject& object);
    /// Lays out the waiting inner canvases of a lower order than `order`.
    void visitLayersBelow(int order);

    std::vector<UiElement> _elements;
    std::vector<CanvasEntry> _canvases;
    std::vector<Layer> _layers;
    const std::vector<const Button*>* _held = nullptr;
    Appearances* _appearances = nullptr;
    float _clock = 0;
    Joystick* _joystick = nullptr;
    render::Rect _joystickRect;
    glm::ivec2 _viewport{1};
};

/// Whether a pixel rectangle holds the point (edges included).
bool contains(const render::Rect& rect, glm::vec2 point);

}  // namespace engine::view
