/*
 * Turns the canvases of a world into one flat list of pixel rectangles in drawing order, which the
 * hit test reads from the back. A build gathers the enabled outermost canvases, gives each a
 * placement that maps its units to pixels, sorts them, then walks each object tree depth first,
 * handing fade, warp and button state down by value. Screen canvases met inside another canvas
 * wait in a queue until their order comes up. The queries answer from the last build, and its
 * elements point at the world's objects, so the list is good only while those objects live.
 */
#include "engine/view/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/view/AnimatorPoses.h"
#include "engine/view/Appearances.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace engine::view {

namespace {

constexpr float kHeldScale = 0.95f;             // a held button shrinks a little about its centre
constexpr float kCoveringAlpha = 0.02f;         // a picture fainter than this lets presses through
constexpr float kRestingJoystickAlpha = 0.45f;  // the joystick's pictures while nobody pushes it

const Animator* enabledAnimator(const SceneObject& object) {
    const Animator* animator = object.get<Animator>();
    return animator && animator->enabled() ? animator : nullptr;
}

}  // namespace

// A 1920x1080 viewport with a reference of 720 gives a unit of 1.5 and a canvas of 1280x720 units;
// held upright it gives 720x1280. Both lower bounds of 1 keep an empty window or a zero reference
// from dividing by zero.
CanvasPlacement screenPlacement(float referenceHeight, glm::ivec2 viewport) {
    const glm::vec2 pixels = glm::max(glm::vec2(viewport), glm::vec2(1.0f));
    CanvasPlacement placement;
    // The shorter side holds referenceHeight units: a phone held upright gets the same element
    // sizes across its width as one held sideways gets across its height.
    placement.unit = std::min(pixels.x, pixels.y) / std::max(referenceHeight, 1.0f);
    placement.size = pixels / placement.unit;
    placement.origin = {0.0f, pixels.y};
    return placement;
}

// The UI rectangle hangs from its top edge here, because pixels count downwards. With unit 1.5 and
// origin (0, 1080), the rectangle (10, 20, 100, 50) has its top at 70 and lands on pixel (15, 975)
// with size 150x75.
render::Rect toPixels(glm::vec4 uiRect, const CanvasPlacement& placement) {
    const glm::vec2 topLeft{uiRect.x, uiRect.y + uiRect.w};
    return {placement.origin + glm::vec2(topLeft.x, -topLeft.y) * placement.unit,
            glm::vec2(uiRect.z, uiRect.w) * placement.unit};
}

bool contains(const render::Rect& rect, glm::vec2 point) {
    return point.x >= rect.position.x && point.y >= rect.position.y &&
           point.x <= rect.position.x + rect.size.x && point.y <= rect.position.y + rect.size.y;
}

void UiLayout::build(World& world, glm::ivec2 viewport, const render::Camera& camera,
                     const std::vector<const Button*>& held, Appearances* appearances) {
    _elements.clear();
    _canvases.clear();
    _layers.clear();
    // Only the address is kept and only visit reads it, so the vector has to live until this call
    // returns.
    _held = &held;
    _appearances = appearances;
    _clock = static_cast<float>(world.services().time.time());
    _joystick = nullptr;
    _joystickRect = {};
    _viewport = glm::max(viewport, glm::ivec2(1));
    const glm::mat4 viewProjection = render::viewProjection(
        camera, static_cast<float>(_viewport.x) / static_cast<float>(_viewport.y));
    // The outermost canvases, in scene order: an inner one is laid out as part of its outer one.
    for (const Canvas* canvas : world.findComponents<Canvas>()) {
        const SceneObject& object = canvas->sceneObject();
        // One canvas per object is laid out; a second one on the same object would list the whole
        // tree twice.
        if (object.get<Canvas>() != canvas || insideCanvas(object)) continue;
        addCanvas(object, *canvas, _viewport, camera, viewProjection);
    }
    // World canvases first, far to near, under the screen canvases in their order.
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) {
                         // A distance is never negative, so the sign of depth tells the two kinds
                         // apart. The sort is stable, so screen canvases of equal order stay in
                         // scene order.
                         const bool aWorld = a.depth >= 0, bWorld = b.depth >= 0;
                         if (aWorld != bWorld) return aWorld;
                         return aWorld ? a.depth > b.depth : a.canvas->order < b.canvas->order;
                     });
    for (const CanvasEntry& entry : _canvases) {
        // With screen canvases of order 0 and 10, an inner canvas of order 5 found in the first is
        // laid out between them. One of order 10 comes after the second, since the test is strict.
        if (entry.depth < 0) visitLayersBelow(entry.canvas->order);
        const glm::vec4 whole{0.0f, 0.0f, entry.placement.size};
        visit(*entry.object, entry.placement,
              {whole, {}, entry.alpha, false, false, false, nullptr, entry.object});
    }
    visitLayersBelow(std::numeric_limits<int>::max());
}

void UiLayout::visitLayersBelow(int order) {
    // Lowest order first, in the order they were met; a layer met meanwhile joins the queue.
    auto lowest = [this] {
        return std::min_element(_layers.begin(), _layers.end(),
                                [](const Layer& a, const Layer& b) { return a.order < b.order; });
    };
    for (auto next = lowest(); next != _layers.end() && next->order < order; next = lowest()) {
        // Copied and erased before the visit, which may push further layers and so invalidate the
        // iterator.
        const Layer layer = *next;
        _layers.erase(next);
        visit(*layer.state.layer, layer.placement, layer.state);
    }
}

// A switched-off canvas above counts too, so what is nested in it stays hidden instead of being
// laid out as an outermost canvas.
bool UiLayout::insideCanvas(const SceneObject& object) {
    for (const SceneObject* above = object.parent(); above; above = above->parent())
        if (above->get<Canvas>()) return true;
    return false;
}

void UiLayout::addCanvas(const SceneObject& object, const Canvas& canvas, glm::ivec2 viewport,
                         const render::Camera& camera, const glm::mat4& viewProjection) {
    if (!canvas.enabled()) return;  // a switched-off canvas hides everything on it
    if (!canvas.worldSpace) {
        _canvases.push_back(
            {&object, &canvas, screenPlacement(canvas.referenceHeight, viewport), -1.0f, 1.0f});
        return;
    }
    // Facing the camera: the canvas's centre projected, its units sized by its distance.
    Pose pose;
    if (const Animator* animator = enabledAnimator(object)) {
        const float age = _appearances ? _appearances->age(object, _clock) : 0.0f;
        pose = worldPose(*animator, _clock, 0.0f, age);
    }
    const glm::vec3 centre = object.position() + pose.offset;
    const glm::vec4 clip = viewProjection * glm::vec4(centre, 1.0f);
    // Leaves out a canvas whose centre is not beyond the near plane; toPixel divides by w, which
    // must stay positive.
    if (clip.w <= camera.nearPlane) return;
    const glm::vec3 forward = glm::normalize(camera.target - camera.position);
    const glm::vec3 right = glm::normalize(glm::cross(camera.up, forward));
    const glm::vec3 scale = object.lossyScale();
    // The point one canvas unit beside the centre: at 100 units per metre and scale 1 it lies 0.01
    // m away. The pixels between the two projections become the unit, and as only their length
    // counts, the direction of right does not matter.
    const glm::vec4 side =
        viewProjection *
        glm::vec4(centre + right * (scale.x * pose.scale / canvas.unitsPerMeter), 1.0f);
    auto toPixel = [&](const glm::vec4& p) {
        return glm::vec2((p.x / p.w * 0.5f + 0.5f) * viewport.x,
                         (0.5f - p.y / p.w * 0.5f) * viewport.y);
    };
    CanvasPlacement placement;
    const UiRect* rect = object.get<UiRect>();
    placement.size = rect && rect->size.x > 0 && rect->size.y > 0
                         ? rect->size
                         : glm::vec2(canvas.referenceHeight);
    // Far away it grows until its smallest text reads; with its middle on the screen, it moves in
    // whole rather than be cut by the edge.
    const float smallest = smallestFont(object);
    // A smallest font of 20 holds the unit at 0.6 or more, since 12 / 20 = 0.6. Without any text
    // there is no lower limit.
    placement.unit = std::max(glm::length(toPixel(side) - toPixel(clip)),
                              smallest > 0 ? kMinWorldTextPixels / smallest : 0.0f);
    const glm::vec2 extent = placement.size * placement.unit, pixels(viewport),
                    middle = toPixel(clip);
    glm::vec2 topLeft = middle - extent * 0.5f;
    const bool onScreen =
        middle.x >= 0 && middle.y >= 0 && middle.x <= pixels.x && middle.y <= pixels.y;
    // Each axis moves only when the canvas fits along it, as clamp needs its lower bound not above
    // its upper one. A canvas 300 wide centred at x = 50 would start at -100 and is moved to 0.
    if (onScreen && extent.x <= pixels.x)
        topLeft.x = std::clamp(topLeft.x, 0.0f, pixels.x - extent.x);
    if (onScreen && extent.y <= pixels.y)
        topLeft.y = std::clamp(topLeft.y, 0.0f, pixels.y - extent.y);
    placement.origin = topLeft + glm::vec2(0.0f, extent.y);
    _canvases.push_back(
        {&object, &canvas, placement, glm::distance(centre, camera.position), pose.alpha});
}

// Zero stands for no text, so it must never win the minimum. A disabled or empty label is passed
// over but its children still count, while an inactive object drops its whole subtree.
float UiLayout::smallestFont(const SceneObject& object) {
    if (!object.activeInHierarchy()) return 0;
    const Label* label = object.get<Label>();
    float smallest = label && label->enabled() && !label->text.empty() ? label->fontSize : 0.0f;
    for (const SceneObject* child : object.children())
        if (const float font = smallestFont(*child); font > 0)
            smallest = smallest > 0 ? std::min(smallest, font) : font;
    return smallest;
}

// The state comes by value, so what one child changes never reaches its siblings.
void UiLayout::visit(const SceneObject& object, const CanvasPlacement& placement, Visit state) {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* layer = object.get<Canvas>();
        layer && &object != state.layer && !layer->worldSpace) {
        // A canvas inside this one: drawn later, in its own order, where the layout puts it.
        state.layer = &object;
        // The queued state keeps the warp, fade and button gathered so far, and names this object
        // as its layer so that the later visit does not queue it again. A disabled inner canvas is
        // dropped with all below it.
        if (layer->enabled()) _layers.push_back({layer->order, placement, state});
        return;
    }
    const UiRect* uiRect = object.get<UiRect>();
    const glm::vec4 rect = uiRect ? uiRect->canvasRect(placement.size) : state.parentRect;
    render::Rect pixels = toPixels(rect, placement);

    if (object.name() == kHandleName && object.parent())
        if (const Joystick* stick = object.parent()->get<Joystick>()) {
            const glm::vec2 axes{stick->horizontal(), -stick->vertical()};
            // The travel depends on the rectangle recorded when the joystick was visited, which
            // works because parents come first. Pushed fully right, the handle of a joystick 200
            // pixels wide moves 60.
            state.warp.shift += axes * joystickTravel() * state.warp.scale;
        }
    // The element's motions scale about its own centre, after its ancestors' warps.
    auto warpAbout = [&](float scale, glm::vec2 shift) {
        const glm::vec2 centre = state.warp.apply(pixels.position + pixels.size * 0.5f);
        // Scaling by s about c is p * s + c * (1 - s): at 0.95 about 100 the shift is 5, so 100
        // stays put and 0 moves to 5.
        const Warp local{scale, centre * (1.0f - scale) + shift};
        state.warp = {state.warp.scale * local.scale, state.warp.shift * local.scale + local.shift};
    };
    bool lit = false;
    if (const Animator* animator = enabledAnimator(object)) {
        const float age = _appearances ? _appearances->age(object, _clock) : 0.0f;
        const UiPose pose = uiPose(*animator, _clock, age);
        const glm::vec2 size = pixels.size * state.warp.scale;
        // The pose's shift is a share of the element's current size with y up, hence the sign
        // change for pixels.
        warpAbout(pose.scale, glm::vec2(pose.shift.x * size.x, -pose.shift.y * size.y));
        state.alpha *= pose.alpha;
        lit = pose.lit;
    }
    if (auto* button = object.get<Button>(); button && button->enabled()) {
        state.button = button;
        // Grey is inherited from an outer button, but a lit pose clears it for this button and
        // what lies below.
        state.greyed = !lit && (state.greyed || !button->interactable);
        state.held = std::find(_held->begin(), _held->end(), button) != _held->end();
    }
    const render::Rect area{state.warp.apply(pixels.position), pixels.size * state.warp.scale};
    // Applied at the button's own object only; its children inherit the shrink through the warp
    // and must not shrink twice.
    if (state.held && state.button == object.get<Button>()) warpAbout(kHeldScale, glm::vec2(0.0f));
    auto* joystick = object.get<Joystick>();
    if (joystick && joystick->enabled()) {
        state.inJoystick = true;
        // At rest it lets the room show through; pushed, it is drawn in full.
        if (joystick->horizontal() == 0 && joystick->vertical() == 0)
            state.alpha *= kRestingJoystickAlpha;
        if (!_joystick) {
            _joystick = joystick;
            _joystickRect = pixels;  // unwarped: the area that takes touches stays put
        }
    }

    UiElement element;
    element.object = &object;
    element.rect = {state.warp.apply(pixels.position), pixels.size * state.warp.scale};
    element.area = area;
    element.unit = placement.unit * state.warp.scale;
    element.alpha = state.alpha;
    element.held = state.held;
    element.greyed = state.greyed;
    element.button = state.button;
    element.inJoystick = state.inJoystick;
    _elements.push_back(element);

    // Read only by descendants without a UiRect, which fill this area.
    state.parentRect = uiRect ? uiRect->contentRect(placement.size) : rect;
    for (const SceneObject* child : object.children()) visit(*child, placement, state);
}

// The result points into the element list, so the next build invalidates it.
const UiElement* UiLayout::elementOf(const SceneObject& object) const {
    for (const UiElement& element : _elements)
        if (element.object == &object) return &element;
    return nullptr;
}

// Walks from the topmost element down. The first one belonging to a button decides, even when that
// button cannot be pressed: it then yields null rather than letting the press reach something
// underneath. The button's state is read afresh, as it may have changed since the build.
Button* UiLayout::buttonAt(glm::vec2 point) const {
    for (auto element = _elements.rbegin(); element != _elements.rend(); ++element) {
        if (!contains(element->rect, point)) continue;
        if (element->button) {
            Button* button = element->button;
            return button->interactable && button->isActiveAndEnabled() ? button : nullptr;
        }
        const Image* image = element->object->get<Image>();
        // Both fades multiply: an image of alpha 0.5 in an element faded to 0.03 gives 0.015 and
        // does not cover.
        const bool covers =
            image && image->enabled() && image->color.a * element->alpha > kCoveringAlpha;
        if (covers && !element->inJoystick) return nullptr;
    }
    return nullptr;
}

// A joystick 200 by 300 pixels travels 60; without a size, a viewport 1080 high gives 108.
float UiLayout::joystickTravel() const {
    const float side = std::min(_joystickRect.size.x, _joystickRect.size.y);
    // A joystick without a size of its own reaches a tenth of the screen height.
    return side > 0 ? side * kHandleTravel : 0.1f * static_cast<float>(_viewport.y);
}

}  // namespace engine::view
