// The 3D scene drawn below the window's resolution: scaled up it stays close to the full
// picture, the interface on top stays pixel-sharp, and the scaled target follows size changes
// in both dialects. The control that picks the scale from frame times steps down, back up, and
// never to and fro.

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/files/DataFolder.h"
#include "engine/render/RenderScaleControl.h"
#include "engine/render/Renderer.h"
#include "support/LiveWindow.h"

namespace engine::render {
namespace {

using testing_support::Frame;
using testing_support::LiveWindow;

constexpr glm::vec4 kPanel{0.1f, 0.8f, 0.2f, 1.0f};
constexpr Rect kPanelRect{{101.0f, 61.0f}, {77.0f, 33.0f}};  // odd edges: no scaled pixel fits them

// A dark floor with a row of white boxes on it (hard edges to soften), and a panel on top.
Frame drawFixture(Renderer& renderer, LiveWindow& live, float scale) {
    renderer.setRenderScale(scale);
    FrameSetup setup;
    setup.viewport = live.window()->drawableSize();
    renderer.begin(setup);
    renderer.drawMesh(renderer.primitive(Shape::Plane),
                      glm::scale(glm::mat4(1.0f), glm::vec3(20.0f)), {0.1f, 0.1f, 0.12f, 1.0f},
                      false);
    for (int i = -3; i <= 3; ++i) {
        renderer.drawMesh(
            renderer.primitive(Shape::Box),
            glm::translate(glm::mat4(1.0f), glm::vec3(1.7f * static_cast<float>(i), 0.5f, 0.0f)));
    }
    renderer.drawRect(kPanelRect, 0.0f, kPanel);
    renderer.end();
    Frame frame = live.read();
    live.window()->present();
    return frame;
}

bool isPanel(const unsigned char* rgb) {
    const glm::vec3 difference = glm::vec3(rgb[0], rgb[1], rgb[2]) / 255.0f - glm::vec3(kPanel);
    return glm::all(glm::lessThan(glm::abs(difference), glm::vec3(1.5f / 255.0f)));
}

// The mean difference of two frames per channel, 0..255.
double meanDifference(const Frame& a, const Frame& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

TEST(RenderScale, TheSceneSoftensSlightlyWhileThePanelOnTopStaysSharp) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "OpenGL ES" : "desktop OpenGL");
        Log log;
        log.setEchoToStderr(false);
        LiveWindow live(log, {320, 180}, gles);
        ASSERT_NE(live.window(), nullptr) << "no window on the private display";
        const DataFolder files(RESTAURANT_DATA_DIR);
        auto renderer = Renderer::create(files, log);
        ASSERT_NE(renderer, nullptr);

        const Frame full = drawFixture(*renderer, live, 1.0f);
        const Frame half = drawFixture(*renderer, live, 0.5f);
        ASSERT_FALSE(full.rgb.empty());
        ASSERT_EQ(half.rgb.size(), full.rgb.size());
        EXPECT_NE(half.rgb, full.rgb) << "the scene was not drawn at the lower scale";
        EXPECT_LT(meanDifference(half, full), 8.0) << "the scaled scene strays from the full one";

        // The panel covers exactly its own pixels at both scales: its first and last row and
        // column are whole, and the pixels beside them are the scene.
        const glm::ivec2 first(kPanelRect.position),
            last(kPanelRect.position + kPanelRect.size - 1.0f);
        for (const Frame* frame : {&full, &half}) {
            for (int x = first.x; x <= last.x; ++x) {
                EXPECT_TRUE(isPanel(frame->at(x, first.y)) && isPanel(frame->at(x, last.y)))
                    << "column " << x;
                EXPECT_FALSE(isPanel(frame->at(x, first.y - 1)) ||
                             isPanel(frame->at(x, last.y + 1)))
                    << "column " << x;
            }
            for (int y = first.y; y <= last.y; ++y) {
                EXPECT_TRUE(isPanel(frame->at(first.x, y)) && isPanel(frame->at(last.x, y)))
                    << "row " << y;
                EXPECT_FALSE(isPanel(frame->at(first.x - 1, y)) ||
                             isPanel(frame->at(last.x + 1, y)))
                    << "row " << y;
            }
        }

        // Another size of target and back, as a window resize does: the same picture again.
        drawFixture(*renderer, live, 0.7f);
        EXPECT_EQ(drawFixture(*renderer, live, 0.5f).rgb, half.rgb);
        // Out-of-range scales are held to the range.
        renderer->setRenderScale(0.1f);
        EXPECT_EQ(renderer->renderScale(), Renderer::kLeastRenderScale);
        renderer->setRenderScale(3.0f);
        EXPECT_EQ(renderer->renderScale(), 1.0f);
    }
}

// A renderer on a 320x180 window of the private display; the tests skip without Xvfb.
struct SmallWindow : ::testing::Test {
    void SetUp() override {
        if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "Xvfb is not installed";
        log.setEchoToStderr(false);
        _window = std::make_unique<LiveWindow>(log, glm::ivec2{320, 180});
        ASSERT_NE(_window->window(), nullptr) << "no window on the private display";
        renderer = Renderer::create(files, log);
        ASSERT_NE(renderer, nullptr);
    }
    Log log;
    const DataFolder files{RESTAURANT_DATA_DIR};
    std::unique_ptr<LiveWindow> _window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SmallWindow, AStillSceneIsShownAgainFromTheTargetAndAChangedOneIsDrawn) {
    LiveWindow& live = *_window;
    // At any scale the frames after the first show the scene target's picture again.
    int sceneTriangles = 0;
    Frame drawn;
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        drawn = drawFixture(*renderer, live, scale);
        sceneTriangles = renderer->stats().triangles;
        EXPECT_EQ(drawFixture(*renderer, live, scale).rgb, drawn.rgb);
        EXPECT_LT(renderer->stats().triangles, sceneTriangles) << "the still scene was drawn again";
        const Frame shownAgain = drawFixture(*renderer, live, scale);
        EXPECT_EQ(shownAgain.rgb, drawn.rgb);
        EXPECT_LT(renderer->stats().triangles, sceneTriangles) << "the still scene was drawn again";
    }

    // One box changes colour: the scene is drawn anew.
    renderer->begin(FrameSetup{{}, {}, live.window()->drawableSize()});
    renderer->drawMesh(renderer->primitive(Shape::Plane),
                       glm::scale(glm::mat4(1.0f), glm::vec3(20.0f)), {0.1f, 0.1f, 0.12f, 1.0f},
                       false);
    for (int i = -3; i <= 3; ++i) {
        renderer->drawMesh(
            renderer->primitive(Shape::Box),
            glm::translate(glm::mat4(1.0f), glm::vec3(1.7f * static_cast<float>(i), 0.5f, 0.0f)),
            glm::vec4(i == 0 ? 0.2f : 1.0f, 1.0f, 1.0f, 1.0f));
    }
    renderer->drawRect(kPanelRect, 0.0f, kPanel);
    renderer->end();
    EXPECT_EQ(renderer->stats().triangles, sceneTriangles);
    EXPECT_NE(live.read().rgb, drawn.rgb);
    live.window()->present();
}

TEST_F(SmallWindow, FullyTransparentInterfaceQuadsAreNotDrawn) {
    LiveWindow& live = *_window;
    const TextureId picture = renderer->addTexture(Image{{1, 1}, {255, 255, 255, 255}});
    auto frame = [&](float alpha) {
        renderer->begin(FrameSetup{{}, {}, live.window()->drawableSize()});
        renderer->drawRect({glm::vec2(10.0f), glm::vec2(200.0f, 100.0f)}, 12.0f,
                           {0.2f, 0.3f, 0.4f, alpha});
        renderer->drawImage(picture, {glm::vec2(20.0f), glm::vec2(50.0f)}, {1, 1, 1, alpha});
        TextStyle style;
        style.colour.a = alpha;
        renderer->drawText("12", {30.0f, 30.0f}, style);
        renderer->end();
        const Frame drawn = live.read();
        live.window()->present();
        return std::make_pair(renderer->stats().triangles, drawn.rgb);
    };
    const auto [noneTriangles, none] = frame(0.0f);
    EXPECT_EQ(noneTriangles, 0);
    // A faint one is drawn and shows.
    const auto [faintTriangles, faint] = frame(0.05f);
    EXPECT_GT(faintTriangles, 0);
    EXPECT_NE(faint, none);
}

TEST_F(SmallWindow, AFrameThatShowsWhatTheWindowShowsIsNotDrawnWhenAskedSo) {
    LiveWindow& live = *_window;
    // The fixture's scene with a label over it, its text `label`, or an opaque card over all.
    auto frame = [&](float scale, std::string_view label, bool card = false) {
        renderer->setRenderScale(scale);
        renderer->begin(FrameSetup{{}, {}, live.window()->drawableSize()});
        renderer->drawMesh(renderer->primitive(Shape::Box), glm::mat4(1.0f));
        if (card) renderer->drawRect({glm::vec2(0.0f), glm::vec2(320.0f, 180.0f)}, 0.0f, kPanel);
        renderer->drawText(label, {10.0f, 10.0f}, TextStyle{});
        const bool drawn = renderer->end(Redraw::WhenChanged);
        if (drawn) live.window()->present();
        return drawn;
    };
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        renderer->forgetShown();
        EXPECT_TRUE(frame(scale, "5"));
        const int sceneAndLabel = renderer->stats().triangles;
        EXPECT_FALSE(frame(scale, "5")) << "nothing changed";
        EXPECT_TRUE(frame(scale, "4")) << "the label's text changed";
        EXPECT_FALSE(frame(scale, "4"));
        EXPECT_TRUE(frame(scale, "3"));
        EXPECT_LT(renderer->stats().triangles, sceneAndLabel)
            << "the label is drawn over the kept scene";
        EXPECT_TRUE(frame(scale, "3", true)) << "a card covers the scene";
        EXPECT_FALSE(frame(scale, "3", true));
        EXPECT_TRUE(frame(scale, "3")) << "the card went";
        renderer->forgetShown();
        EXPECT_TRUE(frame(scale, "3")) << "the window lost its picture";
    }
    EXPECT_TRUE(frame(1.0f, "3")) << "the scale changed";
}

TEST_F(SmallWindow, AModelSmallInTheScenesPixelsIsDrawnCoarse) {
    LiveWindow& live = *_window;
    const auto customer = renderer->model("customer");
    ASSERT_TRUE(customer);
    // The triangles of the lit pass alone: one customer seen from `distance`, casting no shadow.
    auto litTriangles = [&](float scale, float distance) {
        renderer->setRenderScale(scale);
        FrameSetup setup;
        setup.viewport = live.window()->drawableSize();
        setup.camera.position = {0.0f, 1.0f, -distance};
        setup.camera.target = {0.0f, 1.0f, 0.0f};
        renderer->begin(setup);
        renderer->drawModel(*customer, glm::mat4(1.0f), glm::vec4(1.0f), false);
        renderer->end();
        live.window()->present();
        return renderer->stats().triangles;
    };
    const int whole = litTriangles(1.0f, 4.0f);
    EXPECT_LT(litTriangles(1.0f, 40.0f), whole) << "far away";
    EXPECT_EQ(litTriangles(0.5f, 4.0f), whole) << "near, at half scale still large";
    const int halfNear = litTriangles(0.5f, 8.0f);
    EXPECT_EQ(litTriangles(1.0f, 8.0f), whole);
    EXPECT_LT(halfNear, whole) << "the same place at half scale shows it smaller";
}

TEST_F(SmallWindow, AnOpaqueRectangleOverTheWholeWindowLeavesOutWhatItHides) {
    LiveWindow& live = *_window;
    const glm::vec4 card{0.2f, 0.3f, 0.4f, 1.0f};
    const glm::vec2 window(live.window()->drawableSize());
    for (float scale : {1.0f, 0.5f}) {
        renderer->setRenderScale(scale);
        renderer->begin(FrameSetup{{}, {}, live.window()->drawableSize()});
        renderer->drawMesh(renderer->primitive(Shape::Box), glm::mat4(1.0f));
        renderer->drawRect(kPanelRect, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f});  // hidden by the card
        renderer->drawRect({glm::vec2(-1.0f), window + 2.0f}, 0.0f, card);
        renderer->drawRect(kPanelRect, 0.0f, kPanel);  // on the card
        renderer->end();
        EXPECT_EQ(renderer->stats().triangles, 2) << "only the panel on the card is drawn";
        const Frame frame = live.read();
        live.window()->present();
        ASSERT_FALSE(frame.rgb.empty());
        EXPECT_TRUE(isPanel(frame.at(120, 70)));
        const unsigned char* corner = frame.at(5, 5);
        EXPECT_NEAR(corner[0], 0.2 * 255, 1.0);
        EXPECT_NEAR(corner[1], 0.3 * 255, 1.0);
        EXPECT_NEAR(corner[2], 0.4 * 255, 1.0);
    }
}

// Feeds `seconds` of frames that each take `cost(scale)`; the scales seen after each window.
template <class Cost>
std::vector<float> feed(RenderScaleControl& control, Cost cost, double seconds) {
    std::vector<float> scales;
    for (double t = 0; t < seconds;) {
        const double frameSeconds = cost(static_cast<double>(control.scale()));
        t += frameSeconds;
        if (control.addFrame(frameSeconds)) scales.push_back(control.scale());
    }
    return scales;
}

auto constant(double frameSeconds) {
    return [frameSeconds](double) { return frameSeconds; };
}

TEST(RenderScaleControl, StepsDownWhileSlowAndBackUpWhenThereIsRoom) {
    constexpr double kBudget = 1.0 / 60;
    RenderScaleControl control(kBudget);
    // Frames within budget keep the full scale for good.
    EXPECT_TRUE(feed(control, constant(0.015), 30).empty());
    EXPECT_EQ(control.scale(), 1.0f);
    // Frames of 60 ms at full scale, all of it pixels: two slow seconds go straight down to the
    // floor (15 ms), where the pixels fit, and no further.
    const std::vector<float> down = feed(
        control, [](double scale) { return 0.060 * scale * scale; }, 30);
    EXPECT_EQ(down, (std::vector<float>{0.5f}));
    // Frames just over budget go down one tenth at a time.
    RenderScaleControl gentle(kBudget);
    EXPECT_EQ(feed(
                  gentle, [](double scale) { return 0.0185 * scale; }, 30),
              (std::vector<float>{0.9f}));
    // A single slow second (a hitch) changes nothing.
    RenderScaleControl steady(kBudget);
    feed(steady, constant(0.010), 3);
    feed(steady, constant(0.050), 1);
    feed(steady, constant(0.010), 1);
    EXPECT_EQ(steady.scale(), 1.0f);
    // Much room: back up one step every three seconds, to 1 and no further.
    EXPECT_EQ(feed(control, constant(0.004), 30),
              (std::vector<float>{0.6f, 0.7f, 0.8f, 0.9f, 1.0f}));
}

TEST(RenderScaleControl, SettlesWhereAFrameCostFitsWithoutSwinging) {
    // A frame whose cost goes with the pixels drawn: 24 ms at full scale.
    RenderScaleControl control(1.0 / 60);
    std::vector<float> changes;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        const double scale = control.scale();
        if (control.addFrame(0.002 + 0.022 * scale * scale)) changes.push_back(control.scale());
    }
    // Full scale is 1.44 times the budget, so the pixels fit at 0.83: it goes to 0.8 (16.1 ms)
    // and stays there.
    EXPECT_EQ(changes, (std::vector<float>{0.8f}));
}

// A frame that pays a fixed cost for the upscale at any scale below 1: 20 ms at full scale, of
// which 16 ms go with the pixels, and 5 ms for scaling the scene up.
double withUpscale(double scale) {
    return 0.004 + 0.016 * scale * scale + (scale < 1.0 ? 0.005 : 0.0);
}

TEST(RenderScaleControl, CountsTheUpscaleAndGoesBackToFullScaleWhenLowerBuysNothing) {
    // 0.9 costs more than full scale, but 0.7 fits the budget: the first step's loss is passed.
    RenderScaleControl control(1.0 / 60);
    EXPECT_EQ(feed(control, withUpscale, 30), (std::vector<float>{0.9f, 0.7f}));
    // Where even 0.5 costs more than full scale (10 ms fixed, 10 ms for the upscale), it goes
    // back to 1 and stays there for a minute before it tries again.
    auto heavy = [](double scale) {
        return 0.010 + 0.010 * scale * scale + (scale < 1.0 ? 0.010 : 0.0);
    };
    RenderScaleControl stuck(1.0 / 60);
    EXPECT_EQ(feed(stuck, heavy, 60), (std::vector<float>{0.9f, 0.6f, 0.5f, 1.0f}));
    EXPECT_EQ(stuck.scale(), 1.0f);
    EXPECT_EQ(feed(stuck, heavy, 30).front(), 0.9f) << "tried again after the minute";
}

TEST(RenderScaleControl, GoesAsLowAsHalfWhenThatIsWhatFits) {
    // 41 ms at full scale, nearly all of it pixels: only 0.5 fits (15 ms with the upscale).
    RenderScaleControl control(1.0 / 60);
    feed(
        control,
        [](double scale) { return 0.001 + 0.040 * scale * scale + (scale < 1.0 ? 0.004 : 0.0); },
        60);
    EXPECT_EQ(control.scale(), 0.5f);
}

TEST(RenderScaleControl, GoesLowerOnALargerWindowAsFarAsItsScenePixelsAllow) {
    // The lowest scale keeps the scene at 640x360 pixels or more, to a tenth, 0.3 at least.
    struct Case {
        int width, height;
        float least;
    };
    for (const Case& c : {Case{1280, 720, 0.5f}, Case{640, 360, 0.5f}, Case{1920, 1080, 0.4f},
                          Case{2400, 1080, 0.3f}, Case{3840, 2160, 0.3f}, Case{0, 0, 0.5f}}) {
        RenderScaleControl control(1.0 / 60);
        control.setWindow(c.width, c.height);
        EXPECT_EQ(control.leastScale(), c.least) << c.width << "x" << c.height;
    }
    // A frame that costs far too much at any scale: at 2400x1080 it steps down to 0.3.
    RenderScaleControl wide(1.0 / 60);
    wide.setWindow(2400, 1080);
    const auto slow = [](double scale) { return 0.010 + 0.100 * scale * scale; };
    EXPECT_EQ(feed(wide, slow, 30), (std::vector<float>{0.3f}));
    // The window shrinks to 1280x720: the next window's median lifts the scale to 0.5.
    wide.setWindow(1280, 720);
    EXPECT_EQ(feed(wide, slow, 2).front(), 0.5f);
}

}  // namespace
}  // namespace engine::render
