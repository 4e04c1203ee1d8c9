// The game drawn on an OpenGL ES 3.0 context, asked for with --gles or taken when the driver
// refuses desktop OpenGL 3.3: the restaurant looks as it does on the desktop context.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The restaurant's 60th frame at 640x360 on a fresh data folder.
GameRun runGame(const std::string& display, const fs::path& folder, const std::string& name,
           const std::string& variables = "", const std::string& options = "") {
    const fs::path shot = folder / (name + ".png"), out = folder / (name + ".txt");
    const std::string command = "DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 " + variables + " " RESTAURANT_EXE +
                                " " + options + " --size 640x360 --frames 60 --seed 1 --now '2026-12-23 10:00:00' --data-dir " +
                                (folder / name).string() + " --screenshot " + shot.string() + " > " + out.string() +
                                " 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    run.output = text.str();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    if (pixels && width == 640 && height == 360) run.rgb.assign(pixels, pixels + 3 * width * height);
    stbi_image_free(pixels);
    return run;
}

TEST(GlesRun, TheRestaurantOnAnEsContextLooksAsOnTheDesktopContext) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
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
    const Case cases[] = {{"asked", "", "--gles"}, {"fallback", "MESA_GL_VERSION_OVERRIDE=3.0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun es = runGame(display.name(), folder, c.name, c.variables, c.options);
        ASSERT_FALSE(es.rgb.empty()) << es.output;
        EXPECT_NE(es.output.find("shaders as GLSL ES 3.00"), std::string::npos) << es.output;
        // Not blank, and the same picture give or take the animations' timing.
        std::set<int> colours;
        long long difference = 0, far = 0;
        for (std::size_t i = 0; i < es.rgb.size(); i += 3) {
            colours.insert(es.rgb[i] << 16 | es.rgb[i + 1] << 8 | es.rgb[i + 2]);
            int pixel = 0;
            for (int k = 0; k < 3; ++k) pixel += std::abs(es.rgb[i + k] - desktop.rgb[i + k]);
            difference += pixel;
            far += pixel > 60;
        }
        const double pixels = static_cast<double>(es.rgb.size() / 3);
        EXPECT_GT(colours.size(), 500u);
        EXPECT_LT(static_cast<double>(difference) / pixels, 6.0) << "mean difference per pixel";
        EXPECT_LT(static_cast<double>(far) / pixels, 0.03) << "share of pixels that differ plainly";
    }
    fs::remove_all(folder);
}

}  // namespace
