// The game drawn on an OpenGL ES 3.0 context, asked for with --gles or taken when the driver
// refuses desktop OpenGL 3.3: the restaurant looks as it does on the desktop context.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/PrivateDisplay.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    std::vector<unsigned char> rgb;
    std::string output;
};

// The restaurant at 640x360 on a fresh data folder, half a game second after it became
// playable. A window's frames last as long as the machine takes, so the picture is taken at a
// game time (the script's wait) rather than a frame count, and at a fixed render scale rather
// than the adaptive one: a loaded machine then draws the same scene.
GameRun runGame(const std::string& display, const fs::path& folder, const std::string& name,
                const std::string& variables = "", const std::string& options = "") {
    const fs::path shot = folder / (name + ".png"), out = folder / (name + ".txt"),
                   script = folder / "settle.script";
    std::ofstream(script) << "wait 0.5\n";
    const std::string command =
        "DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 " + variables + " " RESTAURANT_EXE + " " +
        options + " --size 640x360 --render-scale 1 --script " + script.string() +
        " --seed 1 --now '2026-12-23 10:00:00' --data-dir " + (folder / name).string() +
        " --screenshot " + shot.string() + " > " + out.string() + " 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    run.output = text.str();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    if (pixels && width == 640 && height == 360)
        run.rgb.assign(pixels, pixels + 3 * width * height);
    stbi_image_free(pixels);
    return run;
}

// The share of 20x20 blocks of two 640x360 pictures whose mean colours differ plainly.
double differingBlocks(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    constexpr int kWidth = 640, kHeight = 360, kBlock = 20;
    int differing = 0, blocks = 0;
    for (int by = 0; by < kHeight; by += kBlock) {
        for (int bx = 0; bx < kWidth; bx += kBlock, ++blocks) {
            int difference[3] = {0, 0, 0};
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x)
                    for (int k = 0; k < 3; ++k) {
                        const std::size_t i = 3 * (static_cast<std::size_t>(y) * kWidth + x) + k;
                        difference[k] += a[i] - b[i];
                    }
            int largest = 0;
            for (int k = 0; k < 3; ++k)
                largest = std::max(largest, std::abs(difference[k]) / (kBlock * kBlock));
            differing += largest > 16;
        }
    }
    return static_cast<double>(differing) / blocks;
}

TEST(GlesRun, TheRestaurantOnAnEsContextLooksAsOnTheDesktopContext) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    testing_support::PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("gles-run-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    const GameRun desktop = runGame(display.name(), folder, "desktop");
    ASSERT_FALSE(desktop.rgb.empty()) << desktop.output;
    EXPECT_NE(desktop.output.find("shaders as GLSL 3.30"), std::string::npos) << desktop.output;

    struct Case {
        const char* name;
        const char* variables;
        const char* options;
    };
    // Under the override Mesa offers desktop OpenGL 3.0 at most, so the core context is refused.
    const Case cases[] = {{"asked", "", "--gles"},
                          {"fallback", "MESA_GL_VERSION_OVERRIDE=3.0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun es = runGame(display.name(), folder, c.name, c.variables, c.options);
        ASSERT_FALSE(es.rgb.empty()) << es.output;
        EXPECT_NE(es.output.find("shaders as GLSL ES 3.00"), std::string::npos) << es.output;
        // Not blank, and the same picture give or take what moves with the clock (characters,
        // the frame-rate label): compared in blocks of 20x20 pixels by their mean colour.
        std::set<int> colours;
        for (std::size_t i = 0; i < es.rgb.size(); i += 3)
            colours.insert(es.rgb[i] << 16 | es.rgb[i + 1] << 8 | es.rgb[i + 2]);
        EXPECT_GT(colours.size(), 500u);
        EXPECT_LT(differingBlocks(es.rgb, desktop.rgb), 0.05) << "share of blocks that differ";
    }
    fs::remove_all(folder);
}

}  // namespace
