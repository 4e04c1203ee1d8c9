// A customer's order balloon drawn in a real window: the food and the mood face stay in front
// of the bubble from wherever the camera looks.

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>

#include "engine/files/DataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/view/SceneView.h"
#include "engine/world/SceneFile.h"
#include "platform/SceneObject.h"
#include "support/LiveWindow.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// The dining room's balloon: the food picture, the bubble behind it and the mood face on its
// corner, in flat colours so a pixel tells which one shows.
constexpr const char* kBalloonScene = R"({ "objects": [
  { "name": "Camera", "tag": "MainCamera", "components": [ {"type": "Camera", "fieldOfView": 40} ] },
  { "name": "Balloon", "position": [0, 2.7, 0],
    "components": [ {"type": "PictureDisplay", "picture": "food", "size": [0.8, 0.8]} ],
    "children": [
      { "name": "Bubble", "position": [0, 0.05, 0.05],
        "components": [ {"type": "PictureDisplay", "picture": "bubble", "size": [1.4, 1.4]} ] },
      { "name": "Mood", "position": [0.5, -0.45, -0.05],
        "components": [ {"type": "PictureDisplay", "picture": "mood", "size": [0.5, 0.5]} ] } ] } ] })";

// These repeat the positions in kBalloonScene, so both must change together. The mood's point is
// its parent's position plus its own offset: (0.5, 2.25, -0.05).
const glm::vec3 kBalloon{0.0f, 2.7f, 0.0f};
const glm::vec3 kMood = kBalloon + glm::vec3(0.5f, -0.45f, -0.05f);

// A data folder with the shipped font and three pictures of one colour each.
fs::path pictureFolder() {
    // The process id in the name keeps test processes running at once out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("picture-layers-" + std::to_string(getpid()));
    fs::create_directories(folder / "textures");
    // Creating a link that already exists would throw, hence the check.
    if (!fs::exists(folder / "fonts"))
        fs::create_directory_symlink(fs::path(RESTAURANT_DATA_DIR) / "fonts", folder / "fonts");
    auto solid = [&](const char* name, unsigned char r, unsigned char g, unsigned char b) {
        unsigned char pixels[8 * 8 * 4];
        for (int i = 0; i < 64; ++i) {
            pixels[4 * i] = r;
            pixels[4 * i + 1] = g;
            pixels[4 * i + 2] = b;
            pixels[4 * i + 3] = 255;
        }
        // The last argument is the row stride in bytes: 8 pixels of 4 channels, 32.
        stbi_write_png((folder / "textures" / (std::string(name) + ".png")).c_str(), 8, 8, 4,
                       pixels, 8 * 4);
    };
    // Each picture fills a different channel, so one channel is enough to tell it from the bubble,
    // which has no red and no green.
    solid("food", 255, 0, 0);
    solid("bubble", 0, 0, 255);
    solid("mood", 0, 255, 0);
    return folder;
}

struct CameraCase {
    const char* name;
    glm::vec3 offset;  // from the balloon's table
};

TEST(PictureLayers, TheFoodAndTheMoodShowInFrontOfTheBubbleFromAnyCamera) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    testing_support::TestWorld t;
    testing_support::LiveWindow live(t.log);
    ASSERT_NE(live.window(), nullptr) << "no window on the private display";
    const fs::path data = pictureFolder();
    const engine::DataFolder files(data.string());
    auto renderer = engine::render::Renderer::create(files, t.log);
    ASSERT_NE(renderer, nullptr);
    engine::view::SceneView view(*renderer);
    t.world().loadSceneNow(engine::SceneFile::parse(kBalloonScene, "Balloon"));
    t.frames(1);
    engine::SceneObject& camera = *t.world().findWithTag("MainCamera");

    // Every offset has a negative z, the side on which the food (z 0) is nearer than the bubble (z
    // 0.05) and the mood (z -0.05) nearer still. The last one keeps z at -0.5 so that the view is
    // not exactly vertical.
    const CameraCase cases[] = {
        {"the game's following camera", {0.0f, 13.5f, -9.3f}},
        {"from the left", {-8.0f, 12.0f, -8.0f}},
        {"from the right", {8.0f, 12.0f, -8.0f}},
        {"low and close", {0.0f, 4.0f, -6.0f}},
        {"from straight above", {0.0f, 16.0f, -0.5f}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera.setPosition(glm::vec3(0.0f, 0.0f, 0.0f) + c.offset);
        camera.lookAt(kBalloon);
        view.draw(t.world(), live.window()->drawableSize(), {});
        // Both sampled points lie over the bubble, so a wrong order would show blue. Measured from
        // the balloon, the bubble spans -0.7 to 0.7 across and -0.65 to 0.75 up, and the mood's
        // centre is at (0.5, -0.45). That centre is also outside the food, which ends at 0.4.
        const glm::vec3 food = renderer->worldToScreen(kBalloon);
        const glm::vec3 mood = renderer->worldToScreen(kMood);
        // The frame is read before present() below, as a buffer swap need not keep what was drawn.
        const testing_support::Frame frame = live.read();
        ASSERT_FALSE(frame.rgb.empty());
        const unsigned char* atFood = frame.at(static_cast<int>(food.x), static_cast<int>(food.y));
        const unsigned char* atMood = frame.at(static_cast<int>(mood.x), static_cast<int>(mood.y));
        // The casts to int make the message print numbers; an unsigned char would be streamed as a
        // character.
        EXPECT_GT(atFood[0], 200) << "the food is hidden: " << int(atFood[0]) << ","
                                  << int(atFood[1]) << "," << int(atFood[2]);
        EXPECT_GT(atMood[1], 200) << "the mood is hidden: " << int(atMood[0]) << ","
                                  << int(atMood[1]) << "," << int(atMood[2]);
        live.window()->present();
    }
    renderer.reset();
    // remove_all deletes the fonts link itself and does not follow it, so the shipped fonts stay.
    fs::remove_all(data);
}

}  // namespace
