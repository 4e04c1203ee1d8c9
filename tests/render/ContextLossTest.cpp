// The renderer lets go of its GPU objects and makes them again, on the same context or on a new
// one after the old died, and then draws the same picture as before.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/files/DataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/DemoScene.h"
#include "support/LiveWindow.h"

namespace engine::render {
namespace {

using testing_support::Frame;
using testing_support::LiveWindow;

Frame drawDemo(Renderer& renderer, const demo::DemoScene& scene, LiveWindow& live) {
    scene.draw(renderer, live.window()->drawableSize(), 2.0f, glm::vec2(0.0f));
    Frame frame = live.read();
    live.window()->present();
    return frame;
}

TEST(ContextLoss, TheRendererRebuildsEverythingAndDrawsTheSamePicture) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    Log log;
    log.setEchoToStderr(false);
    LiveWindow live(log);
    ASSERT_NE(live.window(), nullptr) << "no window on the private display";
    const engine::DataFolder files(RESTAURANT_DATA_DIR);
    auto renderer = Renderer::create(files, log);
    ASSERT_NE(renderer, nullptr);
    const auto scene = demo::DemoScene::load(*renderer);
    ASSERT_TRUE(scene);
    const Frame before = drawDemo(*renderer, *scene, live);
    ASSERT_FALSE(before.rgb.empty());

    // Dropped on a live context: its objects are deleted; nothing draws until the rebuild.
    renderer->dropGpu(false);
    scene->draw(*renderer, live.window()->drawableSize(), 2.0f, glm::vec2(0.0f));
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    ASSERT_TRUE(renderer->rebuildGpu());
    EXPECT_EQ(drawDemo(*renderer, *scene, live).rgb, before.rgb) << "rebuilt on the same context";

    // The context dies with its window; the renderer rebuilds on the new window's context.
    live.reopen(log);
    ASSERT_NE(live.window(), nullptr);
    renderer->dropGpu(true);
    ASSERT_TRUE(renderer->rebuildGpu());
    EXPECT_EQ(drawDemo(*renderer, *scene, live).rgb, before.rgb) << "rebuilt on a new context";
    EXPECT_GT(renderer->stats().drawCalls, 0);

    // The scene's scaled target dies and is made again with the rest.
    renderer->setRenderScale(0.5f);
    const Frame scaled = drawDemo(*renderer, *scene, live);
    live.reopen(log);
    ASSERT_NE(live.window(), nullptr);
    renderer->dropGpu(true);
    ASSERT_TRUE(renderer->rebuildGpu());
    EXPECT_EQ(drawDemo(*renderer, *scene, live).rgb, scaled.rgb)
        << "scaled, rebuilt on a new context";
    EXPECT_NE(scaled.rgb, before.rgb);
}

}  // namespace
}  // namespace engine::render
