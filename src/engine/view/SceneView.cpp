/*
 * Draws one frame of a world: first the objects, by walking the scene tree, then the interface
 * elements placed by the layout. draw sets the viewport, clock and camera that the other methods
 * read, so it has to set them before anything is drawn. Meshes, pictures and wrapped label lines
 * are cached between frames. The ages that drive animations are shared with the layout and swept
 * once at the end of the frame.
 */
#include "engine/view/SceneView.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Shapes.h"
#include "engine/view/AnimatorPoses.h"
#include "engine/view/SceneCamera.h"
#include "platform/Animation.h"
#include "platform/Render.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace engine::view {

namespace {

constexpr float kShadowDrop = 7.0f;  // UI units below a solid rounded panel
constexpr float kShadowAlpha = 0.22f;
constexpr float kHeldDarken = 0.78f;
constexpr float kLightText = 0.45f;             // text brighter than this gets a dark rim
constexpr float kSliderInset = 4.0f;            // UI units between a slider's track and its fill
constexpr float kGlintSize = 0.7f;              // world units of a full sparkle
constexpr std::size_t kMaxWrappedLabels = 512;  // the wrap cache starts over beyond this
constexpr int kSparklePixels = 64;

// The weights add up to 1, so white gives 1 and a grey gives its own value.
float luminance(glm::vec3 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The element's own colour as it shows: faded with its ancestors, darker while held,
// washed grey when its button cannot be pressed.
glm::vec4 shown(glm::vec4 colour, const UiElement& element) {
    colour.a *= element.alpha;
    if (element.held) colour = glm::vec4(glm::vec3(colour) * kHeldDarken, colour.a);
    if (element.greyed) {
        const glm::vec3 grey(luminance(glm::vec3(colour)));
        // Pure red has a grey of 0.3 and ends at about (0.43, 0.20, 0.20): three quarters of the
        // way to grey, then a tenth darker.
        colour = glm::vec4(glm::mix(glm::vec3(colour), grey, 0.75f) * 0.9f, colour.a * 0.75f);
    }
    return colour;
}

// A soft four-pointed star, premultiplied white: the glint on cash.
render::Image sparkleImage() {
    render::Image image;
    image.size = {kSparklePixels, kSparklePixels};
    image.rgba.resize(kSparklePixels * kSparklePixels * 4);
    for (int y = 0; y < kSparklePixels; ++y) {
        for (int x = 0; x < kSparklePixels; ++x) {
            // Pixel centres mapped to -1..1 with the star's middle at 0: column 0 gives about
            // -0.98 and column 63 about 0.98.
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / (kSparklePixels * 0.5f) - 1.0f;
            const float r = glm::length(p);
            // The first product is narrow in x and long in y, the upright ray; the second is the
            // level one.
            const float rays = std::exp(-std::abs(p.x) * 14.0f) * std::exp(-std::abs(p.y) * 2.5f) +
                               std::exp(-std::abs(p.y) * 14.0f) * std::exp(-std::abs(p.x) * 2.5f);
            const float core = std::exp(-r * r * 18.0f);
            // The factor 1 - r brings the star to zero at the image's inscribed circle, so no
            // square edge shows. In the middle the sum is near 3 and is cut to 1.
            const float a = std::clamp((rays + core) * std::max(0.0f, 1.0f - r), 0.0f, 1.0f);
            const auto value = static_cast<std::uint8_t>(a * 255.0f);
            std::uint8_t* texel = &image.rgba[(y * kSparklePixels + x) * 4];
            texel[0] = texel[1] = texel[2] = texel[3] = value;
        }
    }
    return image;
}

}  // namespace

SceneView::SceneView(render::Renderer& renderer)
    : _renderer(renderer), _sparkle(renderer.addTexture(sparkleImage())) {}

// Built-in shape names are tried before model files, so a model named like a shape is not loaded.
// When both fail the empty id is kept, and drawObject skips it.
render::MeshId SceneView::mesh(const std::string& model) {
    auto found = _meshes.find(model);
    if (found != _meshes.end()) return found->second;
    render::MeshId id;
    if (auto shape = render::shapeFromName(model))
        id = _renderer.primitive(*shape);
    else if (auto loaded = _renderer.model(model))
        id = render::MeshId{loaded->value};
    _meshes.emplace(model, id);  // a failure is logged once and remembered
    return id;
}

render::TextureId SceneView::picture(const std::string& name) {
    auto found = _pictures.find(name);
    if (found != _pictures.end()) return found->second;
    // A picture that cannot be had is cached as the empty id, so it is not asked for again each
    // frame; callers test the id before drawing.
    const render::TextureId id = _renderer.texture(name).value_or(render::TextureId{});
    _pictures.emplace(name, id);
    return id;
}

bool SceneView::draw(World& world, glm::ivec2 viewport, const std::vector<const Button*>& held,
                     render::Redraw redraw) {
    // A size of at least 1 by 1 keeps later divisions and shares of the viewport valid.
    _viewport = glm::max(viewport, glm::ivec2(1));
    _clock = static_cast<float>(world.services().time.time());
    _camera = renderCamera(shownCamera(world));

    render::FrameSetup frame;
    frame.camera = _camera;
    frame.viewport = _viewport;
    // The sun shines from behind the camera's left shoulder, whichever way it looks.
    glm::vec3 ahead = _camera.target - _camera.position;
    // Flattened, so the light keeps its slope however steeply the camera looks down.
    ahead.y = 0;
    // A camera looking straight down leaves no level direction to normalise, so a fixed one stands
    // in.
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 side = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), ahead);
    frame.lighting.direction = ahead * 0.55f + side * 0.4f + glm::vec3(0.0f, -1.0f, 0.0f);
    // A target 20 units away gives a radius of 18; one at 5 is raised to 10 and one at 40 is cut
    // to 30.
    frame.lighting.shadowRadius =
        std::clamp(glm::distance(_camera.position, _camera.target) * 0.9f, 10.0f, 30.0f);
    _renderer.begin(frame);
    for (const SceneObject* root : world.roots()) drawObject(*root, glm::mat4(1.0f), 1.0f, nullptr);
    _layout.build(world, _viewport, _camera, held, &_appearances);
    for (const UiElement& element : _layout.elements()) drawElement(element);
    const bool drawn = _renderer.end(redraw);
    // An object not asked about during this frame loses its entry, so its age starts again from 0
    // when it comes back. Sweeping twice in a row would forget every object.
    _appearances.sweep();
    return drawn;
}

// Draws an object, then its children with its placement, alpha and picture group handed down. An
// inactive object or an enabled canvas ends the walk for its whole subtree.
void SceneView::drawObject(const SceneObject& object, const glm::mat4& parent, float alpha,
                           const PictureGroup* group) {
    if (!object.activeInHierarchy()) return;
    if (auto* canvas = object.get<Canvas>(); canvas && canvas->enabled())
        return;  // the layout has it

    Pose pose;
    if (auto* animator = object.get<Animator>(); animator && animator->enabled()) {
        // Neighbouring slots land far apart: 1, 2 and 3 give about 0.62, 0.24 and 0.85. The slot
        // does not change, so neither does the phase.
        const float phase = std::fmod(static_cast<float>(object.slotId().index) * 0.618f, 1.0f);
        pose = worldPose(*animator, _clock, phase, _appearances.age(object, _clock));
    }
    // The pose's offset is added before the rotation, so it runs along the parent's axes. The yaw
    // and lean come after it and turn about the object's own axes.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), object.localPosition() + pose.offset) *
                      glm::mat4_cast(object.localRotation());
    if (pose.yawDegrees != 0)
        local = glm::rotate(local, glm::radians(pose.yawDegrees), {0.0f, 1.0f, 0.0f});
    if (pose.leanDegrees != 0)
        local = glm::rotate(local, glm::radians(pose.leanDegrees), {1.0f, 0.0f, 0.0f});
    // Scale is applied last, so it does not stretch this object's own offset, but it does spread
    // and resize its children.
    const glm::mat4 placed = parent * glm::scale(local, object.localScale() * pose.scale);
    alpha *= pose.alpha;
    const glm::vec3 centre(placed[3]);

    if (auto* view = object.get<MeshView>(); view && view->enabled()) {
        if (const render::MeshId id = mesh(view->model))
            _renderer.drawMesh(id, placed, glm::vec4(glm::vec3(view->color), view->color.a * alpha),
                               view->castShadow);
    }
    // group may point into this local, which therefore has to live until the children below are
    // drawn. Siblings do not see it, so each topmost picture starts its own group.
    std::optional<PictureGroup> started;
    if (auto* display = object.get<PictureDisplay>(); display && display->enabled()) {
        if (!group) group = &started.emplace(startGroup(display->size, placed));
        drawPicture(*display, placed, alpha, *group);
    }
    // The sparkle grows with the glint, 0.35 units wide at 0.5, and fades with the object.
    if (pose.glint > 0)
        _renderer.drawBillboard(_sparkle, centre + glm::vec3(0.0f, 0.25f, 0.0f),
                                glm::vec2(kGlintSize * pose.glint),
                                glm::vec4(1.0f, 0.98f, 0.85f, alpha));
    for (const SceneObject* child : object.children()) drawObject(*child, placed, alpha, group);
}

// Measures how tall the picture would be on screen and works out the growth that its whole group
// shares.
SceneView::PictureGroup SceneView::startGroup(glm::vec2 size, const glm::mat4& placed) const {
    // Small or far pictures grow to stay readable on a phone; the top picture decides for its
    // group.
    const glm::vec3 centre(placed[3]);
    const glm::vec3 up = glm::normalize(_camera.up);
    // The length of the matrix's y column is the scale along y with the parents' scales included.
    const float height = size.y * glm::length(glm::vec3(placed[1]));
    const float pixels = glm::length(glm::vec2(_renderer.worldToScreen(centre + up * height)) -
                                     glm::vec2(_renderer.worldToScreen(centre)));
    const float least = kMinPictureShare * static_cast<float>(_viewport.y);
    // If the least height is 40 pixels, a picture showing 20 grows by 2 and one showing 60 keeps
    // its size. A height of zero pixels is left alone, as it cannot be divided by.
    return {centre, glm::inverse(placed), pixels > 0 && pixels < least ? least / pixels : 1.0f};
}

void SceneView::drawPicture(const PictureDisplay& display, const glm::mat4& placed, float alpha,
                            const PictureGroup& group) {
    const render::TextureId id = picture(display.picture);
    if (!id) return;
    const glm::vec3 centre(placed[3]);
    const glm::vec2 size = display.size * glm::vec2(glm::length(glm::vec3(placed[0])),
                                                    glm::length(glm::vec3(placed[1])));
    // Depth in the top picture's own space, where that picture is at 0. The pictures of a group
    // pass the same anchor, and this value tells them apart.
    const float behind = (group.toLocal * glm::vec4(centre, 1.0f)).z;
    // Distances from the anchor grow as much as the sizes, so the group keeps its proportions: at
    // a growth of 2, a picture 0.3 away is drawn 0.6 away. The top picture stays in place.
    _renderer.drawBillboard(id, group.anchor + (centre - group.anchor) * group.growth,
                            size * group.growth,
                            glm::vec4(glm::vec3(display.color), display.color.a * alpha),
                            render::BillboardOrder{group.anchor, behind});
}

// Draws the parts an element has from back to front: image or fade, slider, joystick, label. They
// are independent, so one object may have several.
void SceneView::drawElement(const UiElement& element) {
    const SceneObject& object = *element.object;
    if (element.alpha <= 0) return;
    const render::Rect& rect = element.rect;

    const Animator* animator = object.get<Animator>();
    const Image* image = object.get<Image>();
    if (image && image->enabled()) {
        const glm::vec4 colour = shown(image->color, element);
        if (!image->picture.empty()) {
            if (const render::TextureId id = picture(image->picture))
                _renderer.drawImage(id, rect, colour);
        } else {
            const float radius = image->cornerRadius * element.unit;
            // Tested on the colour as shown, so a panel loses its shadow as it fades, and so does
            // a greyed one, whose alpha drops by a quarter. The shadow is drawn first to lie
            // underneath.
            if (radius > 0 && colour.a >= 0.9f) {
                const render::Rect shadow{
                    rect.position + glm::vec2(0.0f, kShadowDrop * element.unit), rect.size};
                _renderer.drawRect(shadow, radius, {0.0f, 0.0f, 0.0f, kShadowAlpha * colour.a});
            }
            _renderer.drawRect(rect, radius, colour);
        }
    } else if (animator && animator->enabled() && animator->controller == "fade") {
        // A fade without a picture of its own covers the whole screen in black.
        _renderer.drawRect({glm::vec2(0.0f), glm::vec2(_viewport)}, 0.0f,
                           {0.0f, 0.0f, 0.0f, element.alpha});
    }

    if (auto* slider = object.get<Slider>(); slider && slider->enabled()) {
        const float span = slider->maxValue - slider->minValue;
        // A range of 0 to 10 with the value 4 fills 0.4. An empty or reversed range shows an empty
        // slider instead of dividing by zero.
        const float filled =
            span > 0 ? std::clamp((slider->value - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
        // Capped at a quarter of the height, so at least half of it is left for the fill on a thin
        // slider.
        const float inset = std::min(kSliderInset * element.unit, rect.size.y * 0.25f);
        _renderer.drawRect(rect, rect.size.y * 0.5f, shown({0.25f, 0.17f, 0.12f, 0.45f}, element));
        const render::Rect fill{rect.position + inset,
                                {(rect.size.x - 2 * inset) * filled, rect.size.y - 2 * inset}};
        if (filled > 0)
            _renderer.drawRect(fill, fill.size.y * 0.5f, shown(slider->fillColor, element));
    }

    if (auto* joystick = object.get<Joystick>();
        joystick && joystick->enabled() && object.children().empty()) {
        // A joystick without pictures of its own: a pale disc and a knob that follows the axes.
        const glm::vec2 centre = rect.position + rect.size * 0.5f;
        // The largest disc that fits the rectangle, so it stays round when the element is not
        // square.
        const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
        _renderer.drawRect({centre - radius, glm::vec2(radius * 2)}, radius,
                           shown({1.0f, 1.0f, 1.0f, 0.35f}, element));
        // PointerRouter divides a drag by this same travel and flips y the same way. Both must
        // agree, or the knob would drift from the finger.
        const glm::vec2 knob = centre + glm::vec2(joystick->horizontal(), -joystick->vertical()) *
                                            _layout.joystickTravel();
        const float knobRadius = radius * 0.45f;
        _renderer.drawRect({knob - knobRadius, glm::vec2(knobRadius * 2)}, knobRadius,
                           shown({1.0f, 1.0f, 1.0f, 0.9f}, element));
    }

    if (auto* label = object.get<Label>(); label && label->enabled() && !label->text.empty())
        drawLabel(element, *label);
}

// Returns the label's lines, measured anew when its text, size or width has changed. The cache is
// keyed by address, and comparing the text also catches a new label at an old address. The
// reference points into the cache, so use it before the next call, which may clear it.
const std::vector<std::string>& SceneView::wrap(const Label& label, float size, float width) {
    if (_wrapped.size() > kMaxWrappedLabels) _wrapped.clear();
    Wrapped& cached = _wrapped[&label];
    if (cached.source == label.text && cached.width == width && cached.size == size &&
        !cached.lines.empty())
        return cached.lines;
    cached = {label.text, width, size, {}};
    // Words move to a new line when the line would grow wider than the label; given line
    // breaks stay, and a word longer than a whole line keeps a line of its own.
    std::size_t start = 0;
    // The test includes the end of the text, so empty text gives one empty line and "a\n" gives
    // "a" and an empty line. drawLabel relies on there being at least one.
    while (start <= label.text.size()) {
        const std::size_t end = std::min(label.text.find('\n', start), label.text.size());
        const std::string_view paragraph(label.text.data() + start, end - start);
        std::string line;
        std::size_t word = 0;
        while (word < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', word), paragraph.size());
            const std::string_view next = paragraph.substr(word, space - word);
            std::string candidate =
                line.empty() ? std::string(next) : line + " " + std::string(next);
            // With a width of 100, if "one two" measures 110, "one" is finished and "two" starts
            // the next line. A width of zero or less turns wrapping off.
            if (!line.empty() && width > 0 && _renderer.measureText(candidate, size).x > width) {
                cached.lines.push_back(line);
                line = std::string(next);
            } else {
                line = std::move(candidate);
            }
            // A doubled space yields an empty word, which keeps the extra space inside a line;
            // leading spaces are lost.
            word = space + 1;
        }
        cached.lines.push_back(line);
        start = end + 1;
    }
    return cached.lines;
}

void SceneView::drawLabel(const UiElement& element, const Label& label) {
    const render::Rect& rect = element.rect;
    render::TextStyle style;
    style.size = label.fontSize * element.unit;
    style.colour = shown(label.color, element);
    // Judged after shown, so a light label that is darkened while held or greyed can lose its rim.
    if (label.outline && luminance(glm::vec3(style.colour)) > kLightText) {
        style.outlineColour = {glm::vec3(style.colour) * 0.2f, 0.85f * style.colour.a};
        style.outline = 0.45f;
    }
    style.align = label.align == "left"    ? render::Align::Left
                  : label.align == "right" ? render::Align::Right
                                           : render::Align::Centre;
    const float x = style.align == render::Align::Left     ? rect.position.x
                    : style.align == render::Align::Centre ? rect.position.x + rect.size.x * 0.5f
                                                           : rect.position.x + rect.size.x;
    const auto& lines = wrap(label, style.size, rect.size.x);
    // The height a second line adds, which includes the gap between lines that a single line's
    // height would miss.
    const float step =
        _renderer.measureText("A\nA", style.size).y - _renderer.measureText("A", style.size).y;
    const float height =
        _renderer.measureText("A", style.size).y + step * static_cast<float>(lines.size() - 1);
    // With a line height of 20 and a step of 24, three lines take 68, so in a rectangle 100 high
    // the text starts 16 down. Text taller than the rectangle spills out equally above and below.
    float y = rect.position.y + (rect.size.y - height) * 0.5f;
    for (const std::string& line : lines) {
        _renderer.drawText(line, {x, y}, style);
        y += step;
    }
}

}  // namespace engine::view
