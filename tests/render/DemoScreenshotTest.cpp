// Runs render_demo on a private Xvfb display and checks the picture it writes.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/PrivateDisplay.h"

namespace {

using testing_support::PrivateDisplay;

TEST(RenderDemo, WritesAScreenshotOfTheAskedSizeThatShowsTheScene) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    const auto shot = std::filesystem::temp_directory_path() /
                      ("render-demo-" + std::to_string(getpid()) + ".png");
    const std::string command = "DISPLAY=" + display.name() + " LIBGL_ALWAYS_SOFTWARE=1 " +
                                RENDER_DEMO_PATH + " --size 640x360 --frames 3 --screenshot " +
                                shot.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    // A real scene has many colours and no big flat patch of one; a blank or failed frame has
    // one or two.
    std::set<int> colours;
    for (int i = 0; i < width * height; ++i) {
        colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
    }
    stbi_image_free(pixels);
    std::filesystem::remove(shot);
    EXPECT_GT(colours.size(), 500u);
}

TEST(RenderDemo, RefusesAScreenshotWithoutAFrameCount) {
    const std::string command =
        std::string(RENDER_DEMO_PATH) + " --screenshot x.png > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
