// The restaurant in a real window the shape of a phone held upright: after walking to the first
// counter, the screenshot shows the room, not the grass outside past the back wall.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/PrivateDisplay.h"

namespace fs = std::filesystem;

namespace {

TEST(PhoneScreenshot, AtTheCounterTheUprightScreenShowsTheRoomNotWhatLiesPastTheWalls) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    testing_support::PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("phone-shot-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "walk.script", shot = folder / "shot.png",
                   out = folder / "out.txt";
    std::ofstream(script) << "goto Counter0 timeout 20\nwait 0.5\n";
    const std::string command = "DISPLAY=" + display.name() +
                                " LIBGL_ALWAYS_SOFTWARE=1 " RESTAURANT_EXE +
                                " --size 405x720 --render-scale 1 --seed 1 --data-dir " +
                                (folder / "store").string() + " --script " + script.string() +
                                " --screenshot " + shot.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::ifstream(out).rdbuf();

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 405);
    EXPECT_EQ(height, 720);
    // The ground around the building is the only green large enough to count (the plants are
    // small); the floor, walls and counters are warm. With a fixed offset it took about a quarter.
    int green = 0;
    for (int i = 0; i < width * height; ++i) {
        const int r = pixels[3 * i], g = pixels[3 * i + 1], b = pixels[3 * i + 2];
        green += g > r + 12 && g > b + 12;
    }
    stbi_image_free(pixels);
    EXPECT_LT(static_cast<double>(green) / (width * height), 0.12);
    fs::remove_all(folder);
}

}  // namespace
