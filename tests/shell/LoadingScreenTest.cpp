// The loading screen: the bar's value for a load progress, and the game's loading scene
// opening the scene of build index 1.

#include <gtest/gtest.h>

#include "TempDataDir.h"
#include "platform/Localization.h"
#include "shell/LoadScreenScript.h"
#include "support/TestWorld.h"

namespace {

// Checks the loading screen in two steps: first the pure mapping from load progress to bar value,
// then a run of the game's own loading scene in a temporary data folder, where scene 0 loads scene
// 1 and gives way to it. The mapping comes first because the scene test relies on it for the bar
// it expects halfway.
TEST(LoadingBar, ShowsTheProgressAgainstTheSwitchInPointClamped) {
    struct Case {
        float progress, bar;
    };
    // The bar is progress / 0.9 held to 0..1: 0.45 gives 0.5, 0.9 gives 1, while 1 (about 1.11)
    // and -0.2 are cut to the ends.
    for (Case c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}, Case{-0.2f, 0}})
        EXPECT_FLOAT_EQ(LoadScreenScript::barValue(c.progress), c.bar) << "progress " << c.progress;
}

TEST(LoadingScene, TheGamesLoadingSceneOpensBuildIndexOneInPlaceOfItself) {
    testing_support::TestWorld t;
    testing_support::TempDataDir data(t);
    t.registry.add<engine::LocalizationManager>();
    t.registry.add<engine::LocalizedLabel>();
    t.registry.add<LoadScreenScript>();
    data.copyGameScene("LoadingScene");
    data.scene("Next", R"({"objects": [{"name": "Arrived"}]})");
    // The order in this list is the build index: the loading scene is 0 and the stub is 1.
    data.scene("scenes", R"({"build": ["LoadingScene", "Next"]})");

    t.world().loadScene(0);
    t.world().completeSceneLoads();
    engine::SceneObject* bar = t.world().find("LoadingScreen/Bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->get<engine::Slider>(), nullptr);
    auto* slider = bar->get<engine::Slider>();
    t.frames(2);
    EXPECT_FLOAT_EQ(slider->value, 0.5f) << "the file is read: progress 0.45 of 0.9";
    EXPECT_EQ(t.world().openScenes(), std::vector<std::string>{"LoadingScene"});
    t.frames(1);
    EXPECT_EQ(t.world().openScenes(), std::vector<std::string>{"Next"});
    EXPECT_NE(t.world().find("Arrived"), nullptr);
    // The streamed front() is evaluated only when the check fails, so it never runs on an empty
    // list.
    EXPECT_TRUE(t.lines.empty()) << t.lines.front();
}

}  // namespace
