// Pointer routing: presses on buttons click on release and never move the joystick; other
// presses in the lower-left drag it; keys and the gamepad feed it when no pointer does.

#include <gtest/gtest.h>

#include "engine/view/PointerRouter.h"
#include "engine/view/UiLayout.h"
#include "engine/world/SceneFile.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

using engine::PointerAction;
using testing_support::TestWorld;

namespace {

// On a 1000x1000 screen one UI unit is one pixel. Pixel rectangles (top-left, bottom-right):
// Play (50,850)-(150,950) in the lower-left; Menu (890,10)-(990,110); Greyed (450,0)-(550,100),
// not interactable; Under (450,450)-(550,550) with the picture Cover (400,400)-(600,600) drawn
// over it; the joystick (200,750)-(400,950), so a full push is 60 pixels of travel.
constexpr const char* kButtonsHud = R"({ "objects": [
  { "name": "HUD", "components": [ { "type": "Canvas", "referenceHeight": 1000 } ], "children": [
    { "name": "Joystick", "components": [
        { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [200, 50], "size": [200, 200] },
        { "type": "Joystick", "deadZone": 0 } ] },
    { "name": "Play", "components": [
        { "type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [50, 50], "size": [100, 100] },
        { "type": "Image" }, { "type": "Button" } ],
      "children": [ { "name": "Text", "components": [ { "type": "UiRect", "size": [0, 0] }, { "type": "Label", "text": "Go" } ] } ] },
    { "name": "Menu", "components": [
        { "type": "UiRect", "anchor": [1, 1], "pivot": [1, 1], "offset": [-10, -10], "size": [100, 100] },
        { "type": "Button" } ] },
    { "name": "Greyed", "components": [
        { "type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [100, 100] },
        { "type": "Button", "interactable": false } ] },
    { "name": "Under", "components": [ { "type": "UiRect", "size": [100, 100] }, { "type": "Button" } ] },
    { "name": "Cover", "components": [ { "type": "UiRect", "size": [200, 200] }, { "type": "Image" } ] } ] } ] })";

struct Routing : ::testing::Test {
    Routing() {
        t.world().loadSceneNow(engine::SceneFile::parse(kButtonsHud, "Fixture"));
        joystick = t.world().find("HUD/Joystick")->get<engine::Joystick>();
        for (const char* name : {"Play", "Menu", "Greyed", "Under"})
            t.world()
                .find(std::string("HUD/") + name)
                ->get<engine::Button>()
                ->onClick.add([this, name] { clicks.push_back(name); });
    }
    // One frame of input: the layout is rebuilt as the runner does before routing.
    void frame(std::vector<engine::PointerEvent> pointers, glm::vec2 keys = glm::vec2(0.0f)) {
        engine::FrameInput input;
        input.pointers = std::move(pointers);
        input.keyAxis = keys;
        layout.build(t.world(), {1000, 1000}, {}, router.heldButtons(), nullptr);
        router.route(input, layout);
    }
    glm::vec2 axes() const { return {joystick->horizontal(), joystick->vertical()}; }

    TestWorld t;
    engine::view::UiLayout layout;
    engine::view::PointerRouter router;
    engine::Joystick* joystick = nullptr;
    std::vector<std::string> clicks;
};

engine::PointerEvent press(glm::vec2 at, int pointer = 0) {
    return {pointer, PointerAction::Press, at};
}
engine::PointerEvent move(glm::vec2 at, int pointer = 0) {
    return {pointer, PointerAction::Move, at};
}
engine::PointerEvent release(glm::vec2 at, int pointer = 0) {
    return {pointer, PointerAction::Release, at};
}

TEST_F(Routing, APressOnAButtonClicksOnReleaseInsideAndNeverMovesTheJoystick) {
    frame({press({100, 900})});  // on Play, inside the lower-left joystick area
    ASSERT_EQ(router.heldButtons().size(), 1u);
    EXPECT_EQ(router.heldButtons()[0]->sceneObject().name(), "Play");
    frame({move({140, 860})});
    EXPECT_FALSE(router.dragging());
    EXPECT_EQ(axes(), glm::vec2(0.0f));
    EXPECT_TRUE(clicks.empty());  // not before the release
    frame({release({120, 880})});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_EQ(axes(), glm::vec2(0.0f));
    EXPECT_TRUE(router.heldButtons().empty());
}

TEST_F(Routing, ButtonsThatCannotBePressedOrAreCoveredOrLeftTakeNoClick) {
    struct Case {
        const char* what;
        glm::vec2 down, up;
    };
    const Case cases[] = {
        {"released outside the button", {940, 60}, {700, 300}},
        {"not interactable", {500, 50}, {500, 50}},
        {"under a picture drawn above it", {500, 500}, {500, 500}},
    };
    for (const Case& c : cases) {
        frame({press(c.down), release(c.up)});
        EXPECT_TRUE(clicks.empty()) << c.what;
        EXPECT_EQ(axes(), glm::vec2(0.0f)) << c.what;
    }
}

TEST_F(Routing, DraggingGivesTheOffsetOverTheTravelClampedAndReleaseZeroes) {
    struct Case {
        glm::vec2 offset;  // pixels from the press point, y down
        glm::vec2 axes;    // y up
    };
    const Case cases[] = {
        {{30, 0}, {0.5f, 0}},        {{0, -60}, {0, 1}}, {{0, 30}, {0, -0.5f}},
        {{-30, -30}, {-0.5f, 0.5f}}, {{240, 0}, {1, 0}},  // beyond the travel: cut to length 1
        {{120, 160}, {0.6f, -0.8f}},                      // the same on a slant
    };
    const glm::vec2 from{300, 850};
    for (const Case& c : cases) {
        frame({press(from), move(from + c.offset)});
        EXPECT_TRUE(router.dragging());
        EXPECT_NEAR(axes().x, c.axes.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(axes().y, c.axes.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        frame({release(from + c.offset)});
        EXPECT_EQ(axes(), glm::vec2(0.0f));
    }
}

TEST_F(Routing, PressesInTheLowerLeftQuarterTakeTheJoystickAndOthersDoNot) {
    struct Case {
        glm::vec2 at;
        bool drags;
    };
    const Case cases[] = {{{300, 850}, true},   // on the joystick
                          {{100, 600}, true},   // lower-left, away from it
                          {{100, 100}, false},  // upper-left
                          {{800, 900}, false},  // lower-right
                          {{700, 300}, false}};
    for (const Case& c : cases) {
        frame({press(c.at), move(c.at + glm::vec2(30, 0))});
        EXPECT_EQ(router.dragging(), c.drags) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(axes().x, c.drags ? 0.5f : 0.0f, 1e-4f);
        frame({release(c.at)});
    }
}

TEST_F(Routing, KeysFeedTheJoystickOnlyWhenNoPointerDragsIt) {
    frame({}, {1, 0});
    EXPECT_EQ(axes(), glm::vec2(1, 0));
    frame({});
    EXPECT_EQ(axes(), glm::vec2(0.0f));  // let go: back to rest

    frame({press({300, 850}), move({300, 880})}, {1, 0});
    EXPECT_NEAR(axes().y, -0.5f, 1e-4f);  // the drag wins over the keys
    EXPECT_EQ(axes().x, 0.0f);
    frame({release({300, 880})}, {0, 1});
    EXPECT_EQ(axes(), glm::vec2(0, 1));
}

TEST_F(Routing, OneFingerDragsWhileAnotherPressesAButton) {
    frame({press({300, 850}, 1), press({940, 60}, 2)});
    frame({move({330, 850}, 1), release({950, 70}, 2)});
    EXPECT_EQ(clicks, std::vector<std::string>{"Menu"});
    EXPECT_NEAR(axes().x, 0.5f, 1e-4f);
    // A second finger in the lower-left does not take over the drag.
    frame({press({100, 600}, 3), move({100, 700}, 3)});
    EXPECT_NEAR(axes().x, 0.5f, 1e-4f);
    EXPECT_EQ(axes().y, 0.0f);
}

TEST_F(Routing, AHeldButtonThatDisappearsIsLetGoWithoutAClick) {
    frame({press({940, 60})});
    t.world().find("HUD/Menu")->setActive(false);
    frame({release({940, 60})});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(router.heldButtons().empty());
}

}  // namespace
