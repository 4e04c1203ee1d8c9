// The game in a real window: a run of a fixture scene on a private Xvfb display, checked
// through the screenshot and the state dump it leaves.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/PrivateDisplay.h"

namespace fs = std::filesystem;

namespace {

using testing_support::PrivateDisplay;

// A copy of the game beside a data folder whose only scene is the fixture: the game finds the
// "data" folder next to its executable, and the pictures, models and font are the shipped ones.
fs::path installFixtureGame(const fs::path& folder) {
    fs::create_directories(folder / "data" / "scenes");
    fs::copy_file(RESTAURANT_EXE, folder / "restaurant");
    for (const char* shared : {"fonts", "models", "textures", "sounds", "Languages"})
        fs::create_directory_symlink(fs::path(RESTAURANT_DATA_DIR) / shared,
                                     folder / "data" / shared);
    fs::copy_file(fs::path(VIEW_FIXTURE_SCENES) / "Fixture.json",
                  folder / "data" / "scenes" / "Fixture.json");
    std::ofstream(folder / "data" / "scenes" / "scenes.json") << R"({ "build": ["Fixture"] })";
    return folder / "restaurant";
}

TEST(WindowedRun, DrawsTheFixtureSceneAndSavesItsLastFrame) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("view-run-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path game = installFixtureGame(folder);
    const fs::path shot = folder / "shot.png", dump = folder / "dump.json";

    const std::string command = "DISPLAY=" + display.name() + " LIBGL_ALWAYS_SOFTWARE=1 " +
                                game.string() + " --size 640x360 --frames 12 --seed 1 --data-dir " +
                                (folder / "store").string() + " --screenshot " + shot.string() +
                                " --dump-state " + dump.string() + " > " +
                                (folder / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::ifstream(folder / "out.txt").rdbuf();

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    // A drawn scene has many colours; a blank or failed frame has one or two.
    std::set<int> colours;
    for (int i = 0; i < width * height; ++i)
        colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
    EXPECT_GT(colours.size(), 500u);
    // The blue "Menu" button sits in the top-right corner: 36 to 160 UI units from the right
    // and 32 to 142 from the top, a third of a pixel each at this height; above its text.
    const unsigned char* menu = pixels + 3 * (15 * width + 600);
    EXPECT_GT(menu[2], menu[0] + 80) << int(menu[0]) << "," << int(menu[1]) << "," << int(menu[2]);
    stbi_image_free(pixels);

    std::ifstream dumpFile(dump);
    const auto state = nlohmann::json::parse(dumpFile);
    EXPECT_EQ(state["frame"], 12);
    EXPECT_EQ(state["scenes"], nlohmann::json::array({"Fixture"}));
    fs::remove_all(folder);
}

}  // namespace

namespace {

// The real game in a window: an arrow key held down through the X server walks the player.
TEST(WindowedRun, AHeldArrowKeyWalksThePlayerInTheRestaurant) {
    if (std::system("command -v Xvfb > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("view-walk-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path shot = folder / "walk.png", dump = folder / "dump.json",
                   script = folder / "walk.script";
    const std::string env = "DISPLAY=" + display.name() + " ";

    // The key goes down as soon as the window shows and stays down; the game keeps the time: its
    // script begins once the restaurant is playable, waits for the walk to start, lets it go on
    // for two game seconds and ends the run, however slowly the frames come.
    std::ofstream(script) << "until Player.UpDownMovement.isNotWalking == 0 timeout 60\n"
                             "wait 2\n";
    const std::string game =
        env + "LIBGL_ALWAYS_SOFTWARE=1 " RESTAURANT_EXE " --size 800x450 --seed 1 " +
        "--now '2026-12-23 10:00:00' --data-dir " + (folder / "store").string() + " --script " +
        script.string() + " --screenshot " + shot.string() + " --dump-state " + dump.string() +
        " > " + (folder / "out.txt").string() + " 2>&1";
    const std::string keys =
        env + "xdotool search --sync --onlyvisible --name Restaurant > /dev/null && " + env +
        "xdotool mousemove 400 225 keydown Right";
    const int status = std::system(("(" + game + ") & (" + keys + "); wait").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::ifstream(folder / "out.txt").rdbuf();

    std::ifstream dumpFile(dump);
    const auto state = nlohmann::json::parse(dumpFile);
    double x = 0;
    for (auto& object : state["objects"])
        if (object["path"] == "Player") x = object["position"][0].get<double>();
    EXPECT_GT(x, 3.0) << "the player starts at x 1 and walks along +x while Right is held";

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    std::set<int> colours;
    for (int i = 0; i < width * height; ++i)
        colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 500u) << "the screenshot is not blank";
    std::cout << "screenshot of the walk: " << shot.string() << "\n";  // kept for a look
}

}  // namespace
