// Outlined text in a real window: the letter's colour inside its stroke, the outline's colour
// in a rim around it, the background beyond, in both dialects.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/files/DataFolder.h"
#include "engine/render/Renderer.h"
#include "support/LiveWindow.h"

namespace engine::render {
namespace {

using testing_support::Frame;
using testing_support::LiveWindow;

enum class Seen { Letter, Outline, Background, Other };

Seen classify(const unsigned char* rgb) {
    if (rgb[0] > 200 && rgb[1] < 60 && rgb[2] < 60) return Seen::Letter;
    if (rgb[2] > 200 && rgb[0] < 60 && rgb[1] < 60) return Seen::Outline;
    if (rgb[0] < 30 && rgb[1] < 30 && rgb[2] < 30) return Seen::Background;
    return Seen::Other;
}

TEST(TextOutline, TheOutlineRimsTheLetterAndNeverCoversIt) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "OpenGL ES" : "desktop OpenGL");
        Log log;
        log.setEchoToStderr(false);
        LiveWindow live(log, {400, 300}, gles);
        ASSERT_NE(live.window(), nullptr) << "no window on the private display";
        const DataFolder files(RESTAURANT_DATA_DIR);
        auto renderer = Renderer::create(files, log);
        ASSERT_NE(renderer, nullptr);

        FrameSetup setup;
        setup.viewport = live.window()->drawableSize();
        setup.background = glm::vec3(0.0f);
        renderer->begin(setup);
        TextStyle style;
        style.size = 200.0f;
        style.colour = {1.0f, 0.0f, 0.0f, 1.0f};
        style.outlineColour = {0.0f, 0.0f, 1.0f, 1.0f};
        style.outline = 1.0f;
        style.align = Align::Centre;
        renderer->drawText("I", {200.0f, 50.0f}, style);
        renderer->end();
        const Frame frame = live.read();
        ASSERT_FALSE(frame.rgb.empty());

        // Along the middle row, from the stem's centre outwards: letter, then outline, then
        // background, each in one unbroken stretch (edge pixels blend and are passed over).
        const int y = 50 + 100;
        ASSERT_EQ(classify(frame.at(200, y)), Seen::Letter);
        for (int direction : {-1, 1}) {
            SCOPED_TRACE(direction < 0 ? "leftwards" : "rightwards");
            std::vector<Seen> stretches;
            for (int x = 200; x >= 0 && x < frame.width; x += direction) {
                const Seen seen = classify(frame.at(x, y));
                if (seen != Seen::Other && (stretches.empty() || stretches.back() != seen))
                    stretches.push_back(seen);
            }
            EXPECT_EQ(stretches,
                      (std::vector<Seen>{Seen::Letter, Seen::Outline, Seen::Background}));
        }
        live.window()->present();
    }
}

}  // namespace
}  // namespace engine::render
