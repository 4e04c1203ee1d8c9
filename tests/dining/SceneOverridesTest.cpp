// Scene values set from outside (--set) reach what the restaurant's scene parts define: the
// templates they spawn from and the objects they add, and a bad value is still refused.

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/world/SceneFile.h"
#include "support/TestWorld.h"

namespace {

// Each text has the form object.component.field=value, the value written as JSON: 3 is a number, a
// string keeps its quotes. A text must parse, since the result is dereferenced directly.
std::vector<engine::FieldOverride> sets(std::initializer_list<const char*> texts) {
    std::vector<engine::FieldOverride> all;
    for (const char* text : texts) all.push_back(*engine::FieldOverride::parse(text));
    return all;
}

TEST(SceneOverrides, ReachTemplatesAndObjectsThatTheScenePartsDefine) {
    testing_support::TestWorld t;
    registerGameComponents(t.registry);
    // Set before the load, so the values apply as the scene is built. CashPiece is a template,
    // AdsManager an object.
    t.world().setFieldOverrides(sets({"CashPiece.GrabMoneyScript._secondsToDisappear=3",
                                      "AdsManager.AdsManager._naoDeuAds=\"Popups/NoAdsPanel\""}));
    ASSERT_NO_THROW(t.world().checkFieldOverrides());
    t.world().loadScene("Restaurant");
    // Finishes the requested load, so that the template lookup below finds the scene's templates.
    t.world().completeSceneLoads();
    const engine::TemplateRef cash = t.world().findTemplate("CashPiece");
    ASSERT_TRUE(cash);
    // Stays false when the template has no GrabMoneyScript at all, so a missing component fails
    // the test as well.
    bool set = false;
    for (const auto& component : cash.get()->object["components"])
        if (component["type"] == "GrabMoneyScript") set = component["_secondsToDisappear"] == 3;
    EXPECT_TRUE(set) << "pieces spawn from the changed template";
}

TEST(SceneOverrides, StillRefuseAValueThatDoesNotFitOrAnObjectNoSceneHas) {
    for (const char* text : {"CashPiece.GrabMoneyScript._secondsToDisappear=\"soon\"",
                             "AdsManager.AdsManager._naoDeuAds=\"Popups/Nowhere\""}) {
        SCOPED_TRACE(text);
        // A new world for each text, so a refusal can come only from the override under test.
        testing_support::TestWorld t;
        registerGameComponents(t.registry);
        t.world().setFieldOverrides(sets({text}));
        EXPECT_THROW(t.world().checkFieldOverrides(), engine::SceneError);
    }
}

}  // namespace
