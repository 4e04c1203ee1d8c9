// Interface layout: canvas scaling on phone and desktop screens, anchors, pivots, stretching,
// nesting, the joystick handle, and world-space canvases placed at their objects.

#include <gtest/gtest.h>

#include "app/GamePoses.h"
#include "engine/view/SceneCamera.h"
#include "engine/view/UiLayout.h"
#include "engine/world/SceneFile.h"
#include "platform/Animation.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

using engine::view::UiLayout;
using testing_support::TestWorld;

namespace {

// A 1080-unit canvas with elements at each corner, a stretched backdrop and a nested child.
constexpr const char* kLayoutHud = R"({ "objects": [
  { "name": "HUD", "components": [ { "type": "Canvas", "referenceHeight": 1080 } ], "children": [
    { "name": "Backdrop", "components": [ { "type": "UiRect", "size": [0, 0] }, { "type": "Image" } ] },
    { "name": "Balance", "components": [
        { "type": "UiRect", "anchor": [0, 1], "pivot": [0, 1], "offset": [30, -30], "size": [300, 90] } ],
      "children": [
        { "name": "Coin", "components": [
            { "type": "UiRect", "anchor": [0, 0.5], "pivot": [0, 0.5], "offset": [10, 0], "size": [60, 60] } ] } ] },
    { "name": "Menu", "components": [
        { "type": "UiRect", "anchor": [1, 1], "pivot": [1, 1], "offset": [-20, -20], "size": [120, 120] } ] },
    { "name": "Bar", "components": [
        { "type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "offset": [0, 40], "size": [0, 50] } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "UiRect" } ] },
    { "name": "Joystick", "components": [
        { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [60, 60], "size": [300, 300] },
        { "type": "Joystick" } ],
      "children": [ { "name": "Handle", "components": [ { "type": "UiRect", "size": [120, 120] } ] } ] } ] } ] })";

// Holds a fresh world with kLayoutHud loaded for each test. A test calls build() first and
// rectOf() after it, since rectOf() only reads what the last build placed.
struct Layout : ::testing::Test {
    Layout() { t.world().loadSceneNow(engine::SceneFile::parse(kLayoutHud, "Fixture")); }
    engine::render::Rect rectOf(const char* path) {
        // The path must name an object of the fixture scene, because the lookup's result is
        // dereferenced straight away. Hidden objects are looked up too, so a test can ask about
        // one the layout left out.
        const engine::view::UiElement* element =
            layout.elementOf(*t.world().findIncludingHidden(path));
        // An object without a laid-out element gives a rectangle of -1s. No expected size here is
        // negative, so expectRect() then fails with readable numbers instead of the test crashing
        // on a null pointer.
        return element ? element->rect : engine::render::Rect{glm::vec2(-1), glm::vec2(-1)};
    }
    // The layout reads the world at the moment of the call. After changing the joystick's input or
    // an object's state, build again before looking at rectangles.
    void build(glm::ivec2 viewport) { layout.build(t.world(), viewport, {}, held, nullptr); }

    TestWorld t;
    UiLayout layout;
    std::vector<const engine::Button*> held;
};

// The hundredth of a pixel of slack covers float rounding: at 720 pixels of height the scale is
// 2/3, which has no exact float value.
void expectRect(const engine::render::Rect& rect, glm::vec2 position, glm::vec2 size) {
    EXPECT_NEAR(rect.position.x, position.x, 0.01f);
    EXPECT_NEAR(rect.position.y, position.y, 0.01f);
    EXPECT_NEAR(rect.size.x, size.x, 0.01f);
    EXPECT_NEAR(rect.size.y, size.y, 0.01f);
}

// In these cases the unit is the screen's shorter side divided by the reference, and the canvas
// size is the viewport divided by that unit. For 1024x768: 768 / 1080 = 0.711 pixels per unit, so
// the canvas is 1024 / 0.711 = 1440 units wide and 1080 high. For 405x720 the width is the shorter
// side: 0.375 pixels per unit, and 720 / 0.375 = 1920 units high.
TEST(CanvasScaling, KeepsTheReferenceHeightAndWidensWithTheAspect) {
    struct Case {
        glm::ivec2 viewport;
        float unit, width, height;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0f, 1920.0f, 1080.0f},  // desktop 16:9 at the reference size
        {{1280, 720}, 720.0f / 1080.0f, 1920.0f, 1080.0f},
        {{2340, 1080}, 1.0f, 2340.0f, 1080.0f},  // a phone held sideways is wider
        {{1024, 768}, 768.0f / 1080.0f, 1440.0f, 1080.0f},
        {{1080, 2340},
         1.0f,
         1080.0f,
         2340.0f},  // upright: the width is the reference, the height longer
        {{405, 720}, 405.0f / 1080.0f, 1080.0f, 1920.0f},
    };
    for (const Case& c : cases) {
        const auto placement = engine::view::screenPlacement(1080.0f, c.viewport);
        EXPECT_NEAR(placement.unit, c.unit, 1e-4f) << c.viewport.x << "x" << c.viewport.y;
        EXPECT_NEAR(placement.size.x, c.width, 0.01f) << c.viewport.x << "x" << c.viewport.y;
        EXPECT_NEAR(placement.size.y, c.height, 0.01f);
        // Canvas y grows upwards from the bottom edge while pixel y grows downwards from the top,
        // so the canvas origin lies at the pixel row equal to the viewport's height.
        EXPECT_FLOAT_EQ(placement.origin.y, static_cast<float>(c.viewport.y));
    }
}

// The fixture gives offsets in canvas units with y up, while the expected rectangles are in pixels
// with y down and the position at the top-left corner. The expected values therefore flip y as
// well as scale by u.
TEST_F(Layout, PlacesAnchoredElementsInPixelsFromTheTopLeft) {
    build({1280, 720});
    // Two thirds of a pixel per unit, which makes the canvas 1920x1080 units on this screen.
    const float u = 720.0f / 1080.0f;
    // A size of 0 stretches the element over its parent on that axis, so the backdrop covers the
    // whole screen.
    expectRect(rectOf("HUD/Backdrop"), {0, 0}, {1280, 720});
    // Anchor and pivot are both the top-left corner, so the offset (30, -30) means 30 units right
    // and 30 down: 20 pixels each way, with a size of 200x60 pixels.
    expectRect(rectOf("HUD/Balance"), glm::vec2(30, 30) * u, glm::vec2(300, 90) * u);
    // The coin hangs on the middle of its parent's left edge. Across: 30 + 10 = 40 units. Down:
    // Balance starts at 30 and is 90 high, so its middle is at 75, and half the coin's 60 above
    // that is 45.
    expectRect(rectOf("HUD/Balance/Coin"), glm::vec2(40, 45) * u, glm::vec2(60, 60) * u);
    // The right edge stays 20 units inside the screen and the element is 120 wide, so its left
    // edge is 140 units from the right.
    expectRect(rectOf("HUD/Menu"), {1280 - 140 * u, 20 * u}, glm::vec2(120) * u);
    // Only the width is 0, so the bar stretches sideways and keeps its height of 50. Its bottom is
    // 40 units up, which puts its top 90 units above the screen's bottom edge: 720 - 60 = 660
    // pixels.
    expectRect(rectOf("HUD/Bar"), {0, 720 - 90 * u}, {1280, 50 * u});
}

TEST_F(Layout, FollowsTheScreenFromDesktopToPhone) {
    // The unit is 1 here, so canvas units and pixels agree. Only the width differs from the
    // reference: Menu keeps its 20 unit gap to the right edge, Bar widens, and Balance stays where
    // it was.
    build({2340, 1080});
    expectRect(rectOf("HUD/Menu"), {2340 - 140, 20}, {120, 120});
    expectRect(rectOf("HUD/Bar"), {0, 1080 - 90}, {2340, 50});
    expectRect(rectOf("HUD/Balance"), {30, 30}, {300, 90});
}

TEST_F(Layout, LeavesHiddenElementsOutAndMovesTheHandleWithTheAxes) {
    // The input has to be set before build(), as the handle's place is worked out there from the
    // axes.
    t.world().findIncludingHidden("HUD/Joystick")->get<engine::Joystick>()->setInput({1.0f, 0.0f});
    build({1080, 1080});
    EXPECT_EQ(layout.elementOf(*t.world().findIncludingHidden("HUD/Hidden")), nullptr);
    ASSERT_NE(layout.joystick(), nullptr);
    // The joystick's bottom is 60 units up and it is 300 high, so its top lies 360 above the
    // screen's bottom edge.
    expectRect(layout.joystickRect(), {60, 1080 - 360}, {300, 300});
    // The travel is a fraction of the joystick's own size, so a larger joystick moves its handle
    // further.
    const float travel = 300 * UiLayout::kHandleTravel;
    EXPECT_FLOAT_EQ(layout.joystickTravel(), travel);
    // At rest the 120 unit handle is centred in the 300 unit joystick: 60 + (300 - 120) / 2 = 150
    // from the left and from the bottom, with its top at 150 + 120 = 270. A full push to the right
    // adds the whole travel to x and leaves y alone.
    expectRect(rectOf("HUD/Joystick/Handle"), {150 + travel, 1080 - 270}, {120, 120});

    // A positive y axis pushes the handle up the screen, so its pixel y gets smaller by the
    // travel, and x returns to the resting 150.
    t.world().findIncludingHidden("HUD/Joystick")->get<engine::Joystick>()->setInput({0.0f, 1.0f});
    build({1080, 1080});
    expectRect(rectOf("HUD/Joystick/Handle"), {150, 1080 - 270 - travel}, {120, 120});
}

// Each canvas is 200x100 units at 100 units per metre, so it is 2 by 1 metres in the world. Both
// objects lie on the camera's line of sight, which leaves distance as the only difference between
// them.
TEST(WorldCanvas, SitsAtItsObjectAndShrinksWithDistance) {
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(R"({ "objects": [
      { "name": "Near", "position": [0, 0, 0], "components": [
          { "type": "Canvas", "worldSpace": true, "unitsPerMeter": 100 }, { "type": "UiRect", "size": [200, 100] } ],
        "children": [ { "name": "Bar", "components": [ { "type": "UiRect", "size": [0, 0] } ] } ] },
      { "name": "Far", "position": [0, 0, 20], "components": [
          { "type": "Canvas", "worldSpace": true, "unitsPerMeter": 100 }, { "type": "UiRect", "size": [200, 100] } ],
        "children": [ { "name": "Bar", "components": [ { "type": "UiRect", "size": [0, 0] } ] } ] } ] })",
                                                    "Fixture"));
    engine::render::Camera camera;
    // The camera is 10 metres from Near (z 0) and 30 from Far (z 20), hence the ratio of 3 checked
    // below.
    camera.position = {0, 0, -10};
    camera.target = {0, 0, 0};
    std::vector<const engine::Button*> held;
    UiLayout layout;
    layout.build(t.world(), {1000, 1000}, camera, held, nullptr);
    const auto* nearBar = layout.elementOf(*t.world().find("Near/Bar"));
    const auto* farBar = layout.elementOf(*t.world().find("Far/Bar"));
    ASSERT_TRUE(nearBar && farBar);
    // Both centred on the screen's middle, where their objects are seen.
    for (const auto* bar : {nearBar, farBar}) {
        // The position is the top-left corner, so half the size is added to reach the middle.
        const glm::vec2 centre = bar->rect.position + bar->rect.size * 0.5f;
        EXPECT_NEAR(centre.x, 500.0f, 0.5f);
        EXPECT_NEAR(centre.y, 500.0f, 0.5f);
        // Bar has size 0 and fills its canvas, so it must show the canvas's own 200:100 shape at
        // whatever distance.
        EXPECT_NEAR(bar->rect.size.x / bar->rect.size.y, 2.0f, 1e-3f);
    }
    // Three times as far from the camera: a third of the size; the near one is drawn last.
    EXPECT_NEAR(nearBar->rect.size.x / farBar->rect.size.x, 3.0f, 1e-3f);
    // Both pointers lead into the one element list, so subtracting its start gives their places in
    // it. Elements are drawn in list order, and the later one covers the earlier.
    EXPECT_GT(nearBar - layout.elements().data(), farBar - layout.elements().data());
}

// A sign far away grows until its text reads; one by the screen's edge moves in whole; one
// whose middle is off the screen stays where it is.
TEST(WorldCanvas, GrowsUntilItsTextReadsAndMovesInFromTheScreensEdge) {
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(R"({ "objects": [
      { "name": "Far", "position": [0, 0, 200], "components": [
          { "type": "Canvas", "worldSpace": true, "unitsPerMeter": 100 }, { "type": "UiRect", "size": [200, 100] } ],
        "children": [ { "name": "Text", "components": [ { "type": "UiRect", "size": [0, 0] },
                                                         { "type": "Label", "text": "Mesa", "fontSize": 40 } ] } ] },
      { "name": "Edge", "position": [3, 0, 0], "components": [
          { "type": "Canvas", "worldSpace": true, "unitsPerMeter": 100 }, { "type": "UiRect", "size": [200, 100] } ] },
      { "name": "Out", "position": [9, 0, 0], "components": [
          { "type": "Canvas", "worldSpace": true, "unitsPerMeter": 100 }, { "type": "UiRect", "size": [200, 100] } ] } ] })",
                                                    "Fixture"));
    engine::render::Camera camera;
    // Far is 210 metres away, which would leave its text tiny. Edge is 10 metres ahead and spans x
    // 2 to 4, and Out spans x 8 to 10 at the same depth.
    camera.position = {0, 0, -10};
    camera.target = {0, 0, 0};
    std::vector<const engine::Button*> held;
    UiLayout layout;
    layout.build(t.world(), {1000, 1000}, camera, held, nullptr);
    // An element's unit is its pixels per canvas unit, so unit times font size is the text's
    // height in pixels. The growth stops exactly at the minimum instead of overshooting it.
    EXPECT_NEAR(layout.elementOf(*t.world().find("Far/Text"))->unit * 40.0f,
                UiLayout::kMinWorldTextPixels, 1e-3f);
    const engine::render::Rect edge = layout.elementOf(*t.world().find("Edge"))->rect;
    EXPECT_NEAR(edge.position.x + edge.size.x, 1000.0f, 1e-2f) << "moved left to the edge";
    // Had Out been pulled in as Edge was, its left edge would be below 1000. It must stay wholly
    // past the screen, or objects out of view would leave their signs along the border.
    EXPECT_GT(layout.elementOf(*t.world().find("Out"))->rect.position.x, 1000.0f);
}

// Popup comes first in the scene but has the higher order, so this passes only if the order value
// outranks the place in the scene.
TEST(CanvasOrder, DrawsHigherOrdersOnTop) {
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(R"({ "objects": [
      { "name": "Popup", "components": [ { "type": "Canvas", "order": 5 } ] },
      { "name": "Hud", "components": [ { "type": "Canvas", "order": 0 } ] } ] })",
                                                    "Fixture"));
    std::vector<const engine::Button*> held;
    UiLayout layout;
    layout.build(t.world(), {800, 600}, {}, held, nullptr);
    // A canvas counts as an element itself, even without a UiRect or children. The size is
    // asserted first because the lines below index the list.
    ASSERT_EQ(layout.elements().size(), 2u);
    EXPECT_EQ(layout.elements()[0].object->name(), "Hud");
    EXPECT_EQ(layout.elements()[1].object->name(), "Popup");
}

// An open panel is a canvas inside the HUD: it draws over the HUD's later buttons (and takes
// their presses) but under a canvas of a higher order, and keeps its children off the banner.
constexpr const char* kPanelOverHud = R"({ "objects": [
  { "name": "HUD", "components": [ { "type": "Canvas", "referenceHeight": 1000 } ], "children": [
    { "name": "Panel", "components": [
        { "type": "UiRect", "size": [0, 0], "padding": [0, 100, 0, 0] }, { "type": "Canvas", "order": 8 },
        { "type": "Image", "color": [0, 0, 0, 0.5] } ],
      "children": [ { "name": "Window", "components": [ { "type": "UiRect", "size": [400, 800] }, { "type": "Image" } ] } ] },
    { "name": "Boost", "components": [
        { "type": "UiRect", "anchor": [1, 1], "pivot": [1, 1], "size": [200, 100] }, { "type": "Image" },
        { "type": "Button" }, { "type": "Animator", "controller": "boost" } ] },
    { "name": "Card", "components": [
        { "type": "UiRect", "anchor": [0, 1], "pivot": [0, 1], "offset": [0, -120], "size": [300, 100],
          "wideAnchor": [0, 1], "widePivot": [0, 1], "wideOffset": [320, 0] } ] } ] },
  { "name": "Ads", "components": [ { "type": "Canvas", "order": 100 } ] } ] })";

TEST(CanvasOrder, APanelInsideTheHudDrawsAboveItsButtonsAndBelowTheAdvertisements) {
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(kPanelOverHud, "Fixture"));
    std::vector<const engine::Button*> held;
    UiLayout layout;
    // With a reference of 1000 the unit is 1, so the numbers in the scene are pixels here. The
    // panel's bottom padding of 100 leaves 900 for the window, whose 800 then has 50 above it and
    // 50 below.
    layout.build(t.world(), {1000, 1000}, {}, held, nullptr);
    std::vector<std::string> order;
    for (const auto& element : layout.elements()) order.push_back(element.object->name());
    // Panel is the HUD's first child, yet it and its window come after Boost and Card: a nested
    // canvas takes its whole part of the tree out of the parent's run and is sorted by its own
    // order, 8 against 100 for Ads.
    EXPECT_EQ(order, (std::vector<std::string>{"HUD", "Boost", "Card", "Panel", "Window", "Ads"}));
    // Boost covers x 800 to 1000 and y 0 to 100, so this point is its centre. The panel has no
    // Button, so the press ends at it with no button found.
    EXPECT_EQ(layout.buttonAt({900, 50}), nullptr) << "the panel's cover takes the press";
    // The window centres in the screen above the banner's strip: 100..1000 from the bottom.
    expectRect(layout.elementOf(*t.world().find("HUD/Panel/Window"))->rect, {300, 50}, {400, 800});

    // Only the component is switched off. The objects stay active, so Window can still be found in
    // the world although the layout has no element for it.
    t.world().find("HUD/Panel")->get<engine::Canvas>()->setEnabled(false);
    layout.build(t.world(), {1000, 1000}, {}, held, nullptr);
    EXPECT_EQ(layout.elementOf(*t.world().find("HUD/Panel/Window")), nullptr)
        << "a switched-off canvas hides its part";
    // The same point now reaches Boost, which shows that the panel alone was stopping the press.
    EXPECT_NE(layout.buttonAt({900, 50}), nullptr);
}

TEST(CanvasOrder, AnElementWithAWidePlacementMovesThereOnALandscapeScreen) {
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(kPanelOverHud, "Fixture"));
    std::vector<const engine::Button*> held;
    UiLayout layout;
    // Both screens have a shorter side of 1000, so the unit is 1 each time and only the
    // orientation changes. Upright, the plain offset puts the card 120 below the top-left corner;
    // on its side, wideOffset replaces it and gives x 320, y 0.
    layout.build(t.world(), {1000, 2000}, {}, held, nullptr);
    expectRect(layout.elementOf(*t.world().find("HUD/Card"))->rect, {0, 120}, {300, 100});
    layout.build(t.world(), {2000, 1000}, {}, held, nullptr);
    expectRect(layout.elementOf(*t.world().find("HUD/Card"))->rect, {320, 0}, {300, 100});
}

TEST(BoostLook, ARunningBoostIsLitThoughItsButtonIsLockedAndALockedOneIsGreyed) {
    registerGamePoses();  // the boost's look is the game's
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(kPanelOverHud, "Fixture"));
    t.world().find("HUD/Panel")->setActive(false);
    auto* boost = t.world().find("HUD/Boost");
    // The button stays locked through both checks, so any change in the look comes from the
    // animator's parameters.
    boost->get<engine::Button>()->interactable = false;
    std::vector<const engine::Button*> held;
    UiLayout layout;
    // The grey look is decided during a build, so each question builds the layout again after the
    // parameters change.
    auto greyed = [&] {
        layout.build(t.world(), {1000, 1000}, {}, held, nullptr);
        return layout.elementOf(*boost)->greyed;
    };
    boost->get<engine::Animator>()->setBool("Double", true);
    EXPECT_FALSE(greyed()) << "running";
    // Double has to be cleared before the second check, otherwise the running look could hide the
    // effect of the other parameter.
    boost->get<engine::Animator>()->setBool("Double", false);
    boost->get<engine::Animator>()->setBool("Desativado", true);
    EXPECT_TRUE(greyed()) << "cooling down";
}

}  // namespace

namespace {

// The contract of the restaurant's camera: seen from the -z side, +x is screen-right and +z up.
TEST(SceneCamera, ShowsPlusXOnTheRightAndPlusZUpFromTheMinusZSide) {
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 14, -16], "rotation": [45, 0, 0],
        "components": [ { "type": "Camera" } ] } ] })",
                                                    "Fixture"));
    const engine::render::Camera camera =
        engine::view::renderCamera(engine::view::shownCamera(t.world()));
    EXPECT_NEAR(camera.target.y, 0.0f, 1e-4f);  // aimed at the floor, where the shadows centre
    const glm::mat4 matrix = engine::render::viewProjection(camera, 16.0f / 9.0f);
    auto screen = [&](glm::vec3 p) {
        const glm::vec4 clip = matrix * glm::vec4(p, 1.0f);
        // Dividing by w turns clip coordinates into screen ones from -1 to 1. Without it, points
        // at different depths could not be compared.
        return glm::vec2(clip) / clip.w;
    };
    // The 0.01 margin asks for a visible shift, so rounding alone cannot satisfy the check.
    EXPECT_GT(screen({1, 0, 0}).x, screen({0, 0, 0}).x + 0.01f);
    EXPECT_GT(screen({0, 0, 1}).y, screen({0, 0, 0}).y + 0.01f);
}

TEST(SceneCamera, FallsBackToTheLastShownCameraWhenTheMainOneIsHidden) {
    TestWorld t;
    t.world().loadSceneNow(engine::SceneFile::parse(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "active": false, "components": [ { "type": "Camera" } ] },
      { "name": "First", "components": [ { "type": "Camera" } ] },
      { "name": "Map", "components": [ { "type": "Camera" } ] } ] })",
                                                    "Fixture"));
    ASSERT_NE(engine::view::shownCamera(t.world()), nullptr);
    // With the tagged camera hidden, the last shown one in the scene wins: Map, not First.
    EXPECT_EQ(engine::view::shownCamera(t.world())->sceneObject().name(), "Map");
    t.world().findIncludingHidden("Main Camera")->setActive(true);
    // Once shown, the tagged camera is chosen although Map still comes later in the scene.
    EXPECT_EQ(engine::view::shownCamera(t.world())->sceneObject().name(), "Main Camera");
}

}  // namespace
