/*
 * Lays out rectangles on a canvas, runs button actions and limits joystick input. A rectangle is
 * found by recursion: canvasRect() asks the parent's contentRect(), which in turn needs the
 * parent's own canvasRect(). Buttons keep their actions as data and look up the target component
 * at the moment of the press. The fields() methods name the values that a FieldVisitor, such as
 * the scene reader, may get at.
 */
#include "platform/UI.h"

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace engine {

void Canvas::fields(FieldVisitor& f) {
    f("referenceHeight", referenceHeight);
    f("order", order);
    f("worldSpace", worldSpace);
    f("unitsPerMeter", unitsPerMeter);
}

// Returns x, y, width and height. Without a UiRect on the direct parent, the whole canvas serves
// as the parent rectangle.
glm::vec4 UiRect::canvasRect(glm::vec2 canvasSize) const {
    glm::vec4 parent{0.0f, 0.0f, canvasSize.x, canvasSize.y};
    if (SceneObject* up = sceneObject().parent())
        if (auto* parentRect = up->get<UiRect>()) parent = parentRect->contentRect(canvasSize);
    // A negative wideAnchor.x means there is no separate wide layout; a square canvas uses the
    // normal one.
    const bool wide = wideAnchor.x >= 0 && canvasSize.x > canvasSize.y;
    const glm::vec2 at = wide ? wideAnchor : anchor, turn = wide ? widePivot : pivot,
                    by = wide ? wideOffset : offset;
    glm::vec2 extent{size.x > 0 ? size.x : parent.z, size.y > 0 ? size.y : parent.w};
    glm::vec2 anchorPoint{parent.x + at.x * parent.z, parent.y + at.y * parent.w};
    // With a parent of 1000 x 500 at the origin, anchor and pivot (0.5, 0.5), size 200 x 100 and
    // no offset, the corner is (500, 250) - (100, 50) = (400, 200).
    glm::vec2 corner = anchorPoint + by - turn * extent;
    return {corner.x, corner.y, extent.x, extent.y};
}

glm::vec4 UiRect::contentRect(glm::vec2 canvasSize) const {
    // Padding x and y move the corner; z and w trim the far sides, so the width loses x + z and
    // the height y + w.
    const glm::vec4 whole = canvasRect(canvasSize);
    return {whole.x + padding.x, whole.y + padding.y, whole.z - padding.x - padding.z,
            whole.w - padding.y - padding.w};
}

void UiRect::fields(FieldVisitor& f) {
    f("anchor", anchor);
    f("pivot", pivot);
    f("offset", offset);
    f("size", size);
    f("padding", padding);
    f("wideAnchor", wideAnchor);
    f("widePivot", widePivot);
    f("wideOffset", wideOffset);
}

void Label::fields(FieldVisitor& f) {
    f("text", text);
    f("fontSize", fontSize);
    f("color", color);
    f("align", align);
    f("outline", outline);
}

void Image::fields(FieldVisitor& f) {
    f("picture", picture);
    f("color", color);
    f("cornerRadius", cornerRadius);
}

void ButtonAction::fields(FieldVisitor& f) {
    f("target", target);
    f("component", component);
    f("action", action);
}

// Several components may share the type name: the first that returns a callable for the action
// wins. The result is empty when the target is gone or nothing matches.
std::function<void()> ButtonAction::resolve() const {
    if (SceneObject* object = target.get())
        for (auto& candidate : object->components())
            if (candidate->typeName() == component)
                if (std::function<void()> run = candidate->buttonAction(action)) return run;
    return {};
}

bool Button::press() {
    if (!isActiveAndEnabled()) return false;
    if (!interactable) {
        onRefusedPress.invoke();
        return false;
    }
    // Walks a copy, so an action may change the button's click list while it runs. A missing
    // action is logged and the remaining ones still run.
    for (auto& click : std::vector<ButtonAction>(clicks)) {
        const std::function<void()> run = click.resolve();
        if (run)
            run();
        else
            log().error(
                "button " + sceneObject().path() + ": no action " + click.component + "." +
                click.action +
                (click.target ? " on " + click.target->path() : std::string(" (no target)")));
    }
    onClick.invoke();
    return true;
}

void Button::fields(FieldVisitor& f) {
    f("interactable", interactable);
    f("clicks", clicks);
}

void Slider::fields(FieldVisitor& f) {
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("value", value);
    f("fillColor", fillColor);
}

void Joystick::setInput(glm::vec2 axes) {
    float length = glm::length(axes);
    if (length < deadZone)
        axes = glm::vec2(0.0f);
    else if (length > 1.0f)
        axes /= length;
    _axes = axes;
}

void Joystick::fields(FieldVisitor& f) {
    f("deadZone", deadZone);
    f("axes", _axes);
}

void PictureDisplay::fields(FieldVisitor& f) {
    f("picture", picture);
    f("color", color);
    f("size", size);
}

}  // namespace engine
