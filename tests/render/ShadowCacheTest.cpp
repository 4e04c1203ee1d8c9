// The shadows of things that stand still are drawn once into a cache and copied into each
// frame's shadow map: the picture must be the one a renderer without the cache draws, while the
// camera follows someone around, things move, appear and disappear.

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "engine/files/DataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillCasters.h"
#include "support/LiveWindow.h"

namespace engine::render {
namespace {

using testing_support::Frame;
using testing_support::LiveWindow;

struct Fixture {
    glm::vec3 target{0.0f};           // where the camera looks
    std::optional<glm::vec3> walker;  // a box that moves
    bool withShelf = true;            // a box that may go away
};

Frame draw(Renderer& renderer, LiveWindow& live, const Fixture& fixture, float scale = 1.0f) {
    renderer.setRenderScale(scale);
    FrameSetup setup;
    setup.viewport = live.window()->drawableSize();
    setup.camera.target = fixture.target;
    setup.camera.position = fixture.target + glm::vec3(0.0f, 9.0f, -7.0f);
    setup.lighting.shadowRadius = 8.0f;
    renderer.begin(setup);
    renderer.drawMesh(renderer.primitive(Shape::Plane),
                      glm::scale(glm::mat4(1.0f), glm::vec3(30.0f)), {0.8f, 0.8f, 0.75f, 1.0f},
                      false);
    for (int i = -4; i <= 4; ++i) {
        const glm::vec3 at(2.0f * static_cast<float>(i), 0.75f, 1.5f * static_cast<float>(i % 2));
        renderer.drawMesh(
            renderer.primitive(Shape::Box),
            glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(1.0f, 1.5f, 1.0f)));
    }
    if (fixture.withShelf)
        renderer.drawMesh(renderer.primitive(Shape::Box),
                          glm::scale(glm::translate(glm::mat4(1.0f), {1.0f, 1.0f, -3.0f}),
                                     glm::vec3(3.0f, 2.0f, 0.4f)));
    if (fixture.walker)
        renderer.drawMesh(renderer.primitive(Shape::Capsule),
                          glm::translate(glm::mat4(1.0f), *fixture.walker),
                          {0.9f, 0.3f, 0.3f, 1.0f});
    renderer.end();
    Frame frame = live.read();
    live.window()->present();
    return frame;
}

// The share of pixels that differ by more than a rounding step in any channel.
double differingShare(const Frame& a, const Frame& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > 2) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
}

TEST(ShadowCache, DrawsWhatAFreshRendererDraws) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "OpenGL ES" : "desktop OpenGL");
        Log log;
        log.setEchoToStderr(false);
        LiveWindow live(log, {320, 180}, gles);
        ASSERT_NE(live.window(), nullptr) << "no window on the private display";
        const DataFolder files(RESTAURANT_DATA_DIR);
        auto cached = Renderer::create(files, log);
        ASSERT_NE(cached, nullptr);

        // Long enough for the boxes to go into the cache, the walker moving all along.
        Fixture fixture;
        for (int frame = 0; frame <= StillCasters::kStillFrames + 2; ++frame) {
            fixture.walker = glm::vec3(-3.0f + 0.02f * static_cast<float>(frame), 1.0f, -1.0f);
            draw(*cached, live, fixture);
        }
        // The same frames from renderers that start now: the first one of each has no cache.
        auto compare = [&](const Fixture& shown, float scale) {
            const Frame withCache = draw(*cached, live, shown, scale);
            auto fresh = Renderer::create(files, log);
            draw(*fresh, live, Fixture{}, scale);  // the cache's depth range, as the other's
            const Frame withoutCache = draw(*fresh, live, shown, scale);
            ASSERT_EQ(withCache.rgb.size(), withoutCache.rgb.size());
            EXPECT_LT(differingShare(withCache, withoutCache), 0.002);
        };
        {
            SCOPED_TRACE("the camera still");
            compare(fixture, 1.0f);
        }
        {
            SCOPED_TRACE("the camera moved within the cache");
            fixture.target = {2.3f, 0.0f, 1.7f};
            compare(fixture, 1.0f);
        }
        {
            SCOPED_TRACE("a cached caster gone");
            fixture.withShelf = false;
            compare(fixture, 1.0f);
        }
        {
            SCOPED_TRACE("the camera far away, past the cache");
            fixture.target = {-12.0f, 0.0f, 9.0f};
            compare(fixture, 1.0f);
        }
        {
            SCOPED_TRACE("a smaller shadow map at a lower scale");
            compare(fixture, 0.5f);
        }
    }
}

}  // namespace
}  // namespace engine::render
