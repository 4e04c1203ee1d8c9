// The game's pose drivers: pure maths of a parameter and its age, found by controller name.

#include <gtest/gtest.h>

#include "app/GamePoses.h"
#include "platform/Animation.h"

namespace game_poses {
namespace {

// The pose follows from the flag and the seconds since it was last set, with no state in between.
// The rows fix both ends, the clamp after the swing, and the halfway point, where any easing must
// still give exactly half the angle. The 1e9 row is a door whose flag was never set, which has to
// come out closed.
TEST(DoorPose, SwingsOpenAndBackOverItsSwingTime) {
    struct Case {
        bool open;
        float age, degrees;
    };
    const Case cases[] = {
        {true, 0.0f, 0.0f},
        {true, kDoorSwingSeconds * 0.5f, kDoorOpenDegrees * 0.5f},
        {true, kDoorSwingSeconds, kDoorOpenDegrees},
        {true, 60.0f, kDoorOpenDegrees},
        {false, 0.0f, kDoorOpenDegrees},  // just told to close: still open
        {false, kDoorSwingSeconds, 0.0f},
        {false, 1e9f, 0.0f},  // never opened
    };
    for (const Case& c : cases)
        EXPECT_NEAR(doorPose(c.open, c.age).yawDegrees, c.degrees, 1e-3f) << c.open << " " << c.age;
}

TEST(CharacterPose, BobsAndLeansOnlyWhileWalking) {
    float highest = 0;
    // Two seconds in steps of 0.01 give about 200 samples, so the peak of the bob is found
    // whatever its phase. The age of 5 is meant to lie well past the blend that starts or ends a
    // walk.
    for (float clock = 0; clock < 2.0f; clock += 0.01f) {
        const Pose walking = characterPose(true, 5.0f, clock);
        highest = std::max(highest, walking.offset.y);
        EXPECT_GE(walking.offset.y, 0.0f);
        EXPECT_GT(walking.leanDegrees, 0.0f);
        const Pose standing = characterPose(false, 5.0f, clock);
        EXPECT_EQ(standing.offset.y, 0.0f);
        EXPECT_EQ(standing.leanDegrees, 0.0f);
    }
    // Without this check a pose that never bobbed would pass the loop, since an offset of 0 also
    // satisfies its lower bound.
    EXPECT_GT(highest, 0.05f);
    // Starting and stopping blend rather than jump.
    EXPECT_EQ(characterPose(true, 0.0f, 0.3f).leanDegrees, 0.0f);
    // At age 0 the pose still belongs to the state just left: no lean when walking begins, some
    // lean when it ends.
    EXPECT_GT(characterPose(false, 0.0f, 0.3f).leanDegrees, 0.0f);
}

TEST(CashPose, SpinsAndGlintsThenShrinksAndFadesWhenVanishing) {
    EXPECT_NE(cashPose(false, 0, 1.0f, 0).yawDegrees, cashPose(false, 0, 1.5f, 0).yawDegrees);
    bool glinted = false;
    // A glint is a short flash, so the clock is scanned for one instant above 0.5 instead of
    // testing a fixed moment.
    for (float clock = 0; clock < 3.0f; clock += 0.02f)
        glinted = glinted || cashPose(false, 0, clock, 0.3f).glint > 0.5f;
    EXPECT_TRUE(glinted);
    struct Case {
        float age, alpha;
    };
    // Alpha falls in a straight line, 1 - age / kCashVanishSeconds, so half the time leaves 0.5.
    // The glint must be exactly 0 from the first instant of vanishing.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{kCashVanishSeconds * 0.5f, 0.5f},
                          Case{kCashVanishSeconds, 0.0f}}) {
        const Pose pose = cashPose(true, c.age, 1.0f, 0);
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f);
        EXPECT_LE(pose.scale, 1.0f);
        EXPECT_EQ(pose.glint, 0.0f);
    }
    EXPECT_LT(cashPose(true, kCashVanishSeconds, 1.0f, 0).scale, 0.5f);
}

TEST(FadeCover, DarkensOnFadeInClearsOnFadeOutAndHoldsTheLastOne) {
    constexpr float kNever = 1e9f;
    constexpr float kHalf = kScreenFadeSeconds * 0.5f;
    struct Case {
        const char* what;
        bool fadeIn;
        float inAge;
        bool fadeOut;
        float outAge;
        float cover;
    };
    // The smaller age marks the later change. With both flags set, a fade in begun kHalf ago beats
    // a fade out 9 seconds old, giving 0.5. With neither set, the one that ended last decides, 0.1
    // against 4.0, and a tie at kNever leaves the cover at 1.
    const Case cases[] = {
        {"never touched: as the scene has it", false, kNever, false, kNever, 1.0f},
        {"fading in, half way", true, kHalf, false, kNever, 0.5f},
        {"faded in", true, 5.0f, false, kNever, 1.0f},
        {"fading out, just started", false, 3.0f, true, 0.0f, 1.0f},
        {"faded out", false, 3.0f, true, 5.0f, 0.0f},
        {"fade in ended last: stays dark", false, 0.1f, false, 4.0f, 1.0f},
        {"fade out ended last: stays clear", false, 4.0f, false, 0.1f, 0.0f},
        {"both set: the later wins", true, kHalf, true, 9.0f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fadeCover(c.fadeIn, c.inAge, c.fadeOut, c.outAge), c.cover, 1e-4f) << c.what;
}

TEST(PanelPose, PopsInOnEnterAndSlidesOutLeftOnOut) {
    const UiPose entering = panelPose(true, 0.0f, false, 1e9f);
    EXPECT_NEAR(entering.scale, 0.0f, 1e-4f);
    EXPECT_NEAR(entering.alpha, 0.0f, 1e-4f);
    float largest = 0;
    for (float age = 0; age <= kPanelPopSeconds; age += 0.01f)
        largest = std::max(largest, panelPose(true, age, false, 1e9f).scale);
    EXPECT_GT(largest, 1.02f);  // overshoots: a pop
    const UiPose settled = panelPose(true, 3.0f, false, 1e9f);
    EXPECT_NEAR(settled.scale, 1.0f, 1e-4f);
    EXPECT_NEAR(settled.alpha, 1.0f, 1e-4f);

    const UiPose gone = panelPose(false, 2.0f, true, 3.0f);
    EXPECT_LT(gone.shift.x, -1.0f);
    EXPECT_NEAR(gone.alpha, 0.0f, 1e-4f);
    // Out set after a later Enter: Enter wins, and with neither set the panel stands still.
    EXPECT_NEAR(panelPose(true, 3.0f, true, 4.0f).shift.x, 0.0f, 1e-4f);
    // With neither flag set the result is compared exactly, because the panel must take its
    // resting values and not the end of an animation.
    const UiPose still = panelPose(false, 2.0f, false, 3.0f);
    EXPECT_EQ(still.scale, 1.0f);
    EXPECT_EQ(still.alpha, 1.0f);
}

TEST(PopupAndHint, RiseAndFadeOutOverTheirTime) {
    EXPECT_EQ(popupRise(0), 0.0f);
    EXPECT_GT(popupRise(kPopupSeconds * 0.5f), popupRise(kPopupSeconds * 0.25f));
    EXPECT_FLOAT_EQ(popupRise(kPopupSeconds), popupRise(kPopupSeconds * 3));
    EXPECT_EQ(popupAlpha(0), 1.0f);
    EXPECT_EQ(popupAlpha(kPopupSeconds), 0.0f);

    // The first argument starts the fade. At age 0 the hint is at full alpha, whatever the clock
    // gives while the flag is off.
    EXPECT_GT(hintAlpha(false, 0.0f, 0.4f), 0.5f);
    EXPECT_NEAR(hintAlpha(true, 0.0f, 0.4f), 1.0f, 1e-4f);
    EXPECT_NEAR(hintAlpha(true, kHintFadeSeconds, 0.4f), 0.0f, 1e-4f);
}

// The views find a driver by the animator's controller; a controller without one rests.
TEST(GamePoses, AreFoundByControllerNameAndAnUnknownControllerRests) {
    // Registration has to come before the lookups, as a controller name without a driver yields
    // the resting pose.
    registerGamePoses();
    engine::Animator animator;
    animator.controller = "cash";
    const float spun = cashPose(false, 0.0f, 1.0f, 0.25f).yawDegrees;
    // A yaw of 0 would also match a resting pose, so the comparison below would prove nothing
    // about the lookup.
    ASSERT_NE(spun, 0.0f);
    EXPECT_NEAR(engine::view::worldPose(animator, 1.0f, 0.25f, 0.0f).yawDegrees, spun, 1e-3f);
    animator.controller = "panel";
    EXPECT_EQ(engine::view::worldPose(animator, 1.0f, 0.0f, 1.0f).yawDegrees, 0.0f)
        << "a panel moves only as an element";
    animator.controller = "no such controller";
    const Pose rest = engine::view::worldPose(animator, 1.0f, 0.5f, 1.0f);
    EXPECT_EQ(rest.scale, 1.0f);
    EXPECT_EQ(rest.alpha, 1.0f);
    EXPECT_EQ(engine::view::uiPose(animator, 1.0f, 1.0f).alpha, 1.0f);
}

}  // namespace
}  // namespace game_poses
