// A tiled floor drawn per pixel on one flat piece shows what the separate tiles and grout strips
// it stands for would show, and its pattern is read from the model file with clear errors.

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/files/DataFolder.h"
#include "engine/render/ModelFile.h"
#include "engine/render/Renderer.h"
#include "support/LiveWindow.h"

namespace engine::render {
namespace {

using testing_support::Frame;
using testing_support::LiveWindow;

TEST(TiledFloorFile, ReadsThePatternAndRefusesABadOne) {
    const std::string parts =
        R"("parts": [{"shape": "plane", "size": [4, 0, 4], "colour": "#000000"}])";
    std::string error;
    const auto model = parseModel(R"({"tiles": {"size": 2, "corner": [-1, 1], "grout": 0.1,
        "colours": ["#ff0000", "#00ff00"], "groutColour": "#0000ff"}, )" +
                                      parts + "}",
                                  error);
    ASSERT_TRUE(model) << error;
    ASSERT_TRUE(model->tiles);
    EXPECT_FLOAT_EQ(model->tiles->size, 2.0f);
    EXPECT_EQ(model->tiles->corner, glm::vec2(-1.0f, 1.0f));
    EXPECT_FLOAT_EQ(model->tiles->grout, 0.1f);
    EXPECT_EQ(model->tiles->colours[1], glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(model->tiles->groutColour, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(parseModel("{" + parts + "}", error)->tiles) << "no pattern: a plain model";

    struct Case {
        const char* tiles;
        const char* error;
    };
    const Case cases[] = {
        {"7", "tiles: \"tiles\" must be an object"},
        {R"({"grout": 0.1, "colours": ["#ff0000", "#00ff00"], "groutColour": "#0000ff"})",
         "tiles: \"size\" must be a positive number"},
        {R"({"size": 2, "grout": 2, "colours": ["#ff0000", "#00ff00"], "groutColour": "#0000ff"})",
         "\"grout\" must be a number from 0 to below the size"},
        {R"({"size": 2, "grout": 0.1, "corner": [1], "colours": ["#ff0000", "#00ff00"],
             "groutColour": "#0000ff"})",
         "\"corner\" must be an array of two numbers"},
        {R"({"size": 2, "grout": 0.1, "colours": ["#ff0000"], "groutColour": "#0000ff"})",
         "\"colours\" must hold two colours"},
        {R"({"size": 2, "grout": 0.1, "colours": ["#ff0000", "green"], "groutColour": "#0000ff"})",
         "\"colours\" must look like \"#rrggbb\""},
        {R"({"size": 2, "grout": 0.1, "colours": ["#ff0000", "#00ff00"]})",
         "\"groutColour\" must look like \"#rrggbb\""},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{\"tiles\": ") + c.tiles + ", " + parts + "}";
        EXPECT_FALSE(parseModel(text, error)) << c.tiles;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.tiles << " gave: " << error;
    }
}

// The shipped dining floor beside what it replaced, tiles and grout as separate flat pieces,
// seen from above on a 320x180 window; skips without Xvfb.
TEST(TiledFloor, ShowsTheTilesAndGroutThatSeparatePiecesWould) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    Log log;
    log.setEchoToStderr(false);
    LiveWindow live(log, {320, 180});
    ASSERT_NE(live.window(), nullptr) << "no window on the private display";
    const DataFolder files{RESTAURANT_DATA_DIR};
    auto renderer = Renderer::create(files, log);
    ASSERT_NE(renderer, nullptr);
    const auto floor = renderer->model("floor_dining");
    ASSERT_TRUE(floor);

    FrameSetup setup;
    setup.viewport = live.window()->drawableSize();
    setup.camera.position = {0.0f, 6.0f, -4.0f};  // near enough for the grout to be pixels wide
    setup.camera.target = {0.0f, 0.0f, 0.5f};
    const glm::vec4 tileA{1.0f, 245 / 255.0f, 224 / 255.0f, 1.0f};  // the model's colours
    const glm::vec4 tileB{237 / 255.0f, 212 / 255.0f, 179 / 255.0f, 1.0f};
    const glm::vec4 grout{201 / 255.0f, 183 / 255.0f, 156 / 255.0f, 1.0f};
    auto flat = [&](glm::vec3 centre, glm::vec2 size, float y, glm::vec4 colour) {
        const glm::mat4 placed = glm::translate(glm::mat4(1.0f), {centre.x, y, centre.z});
        renderer->drawMesh(renderer->primitive(Shape::Plane),
                           glm::scale(placed, {size.x, 1.0f, size.y}), colour, false);
    };
    // The model's tiles meet at even x and odd z; the one left of x = 0 by z = 0 takes the
    // first colour.
    renderer->begin(setup);
    renderer->drawModel(*floor, glm::mat4(1.0f), glm::vec4(1.0f), false);
    renderer->end();
    const Frame tiled = live.read();
    live.window()->present();
    renderer->begin(setup);
    for (int x = -3; x <= 3; x += 2)
        for (int z = -4; z <= 4; z += 2)
            flat({x, 0, z}, glm::vec2(1.92f), 0.005f,
                 ((x + 9) / 2 + (z + 8) / 2) % 2 ? tileB : tileA);
    flat({0, 0, 0}, {10.0f, 12.0f}, 0.0f, grout);
    renderer->end();
    const Frame pieces = live.read();
    live.window()->present();

    auto pixel = [&](const Frame& frame, glm::vec3 point) {
        const glm::vec3 screen = renderer->worldToScreen(point);
        const unsigned char* rgb = frame.at(static_cast<int>(screen.x), static_cast<int>(screen.y));
        return glm::ivec3(rgb[0], rgb[1], rgb[2]);
    };
    const glm::vec3 leftTile{-1.0f, 0.005f, 0.0f}, rightTile{1.0f, 0.005f, 0.0f},
        nextRow{1.0f, 0.005f, 2.0f}, onGrout{0.0f, 0.005f, 0.4f};
    // Within a few levels: the light worked out at the corners of larger pieces differs a little.
    auto near = [](glm::ivec3 a, glm::ivec3 b) {
        const glm::ivec3 difference = glm::abs(a - b);
        return std::max({difference.x, difference.y, difference.z}) <= 3;
    };
    for (const glm::vec3& point : {leftTile, rightTile, nextRow, onGrout}) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.z);
        EXPECT_TRUE(near(pixel(tiled, point), pixel(pieces, point)));
    }
    EXPECT_FALSE(near(pixel(tiled, leftTile), pixel(tiled, rightTile))) << "a checker";
    EXPECT_TRUE(near(pixel(tiled, nextRow), pixel(tiled, leftTile)));
    EXPECT_LT(pixel(tiled, onGrout).b, pixel(tiled, rightTile).b) << "the grout is darker";
}

}  // namespace
}  // namespace engine::render
