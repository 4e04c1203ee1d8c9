/*
 * Computes how animated objects look at a given moment from their animator's flags and the clock.
 * Small adapters read a flag and the seconds since it changed, then mostly hand these to plain
 * functions such as doorPose and panelPose, which need no animator. Nothing is stored between
 * frames: each pose is worked out afresh from its inputs. registerGamePoses enters the adapters by
 * name, in one table for world objects and one for the interface.
 */
#include "app/GamePoses.h"

#include <algorithm>
#include <cmath>

#include "platform/Animation.h"

namespace game_poses {

using engine::view::clamp01;
using engine::view::easeOutBack;
using engine::view::PoseClock;
using engine::view::smooth;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStepsPerSecond = 2.2f;  // full bob cycles (two steps each) per second
constexpr float kBobHeight = 0.09f;
constexpr float kWalkLeanDegrees = 8.0f;
constexpr float kCashSpinDegreesPerSecond = 120.0f;
constexpr float kCashHopHeight = 0.06f;
constexpr float kGlintEverySeconds = 1.8f;
constexpr float kGlintSeconds = 0.35f;
constexpr float kPopupRiseUnits = 1.2f;
constexpr float kPopupFadeFrom = 0.6f;  // fraction of kPopupSeconds after which it fades
constexpr float kRideDistance = 30.0f, kRideSeconds = 3.0f;

Pose character(const engine::Animator& a, const PoseClock& c) {
    return characterPose(a.getBool("Walk"), a.secondsSinceChange("Walk"), c.clock);
}

Pose door(const engine::Animator& a, const PoseClock&) {
    return doorPose(a.getBool("Open"), a.secondsSinceChange("Open"));
}

Pose cash(const engine::Animator& a, const PoseClock& c) {
    return cashPose(a.getBool("Sumir"), a.secondsSinceChange("Sumir"), c.clock, c.phase);
}

Pose hint(const engine::Animator& a, const PoseClock& c) {
    Pose pose;
    // The flag marks the end of the hint, so the pulse runs while it is false.
    pose.alpha = hintAlpha(a.getBool("EndAnim"), a.secondsSinceChange("EndAnim"), c.clock);
    return pose;
}

Pose popup(const engine::Animator&, const PoseClock& c) {
    Pose pose;
    pose.offset.y = popupRise(c.age);
    pose.alpha = popupAlpha(c.age);
    return pose;
}

// Rides off along -z and back: out of sight while "Indo" holds.
Pose rider(const engine::Animator& a, const PoseClock&) {
    Pose pose;
    // Three seconds after "Indo" is set the rider stands at z = -30. With neither flag set the
    // offset stays 0, so the rider is at its place.
    if (a.getBool("Indo"))
        pose.offset.z = -kRideDistance * smooth(a.secondsSinceChange("Indo") / kRideSeconds);
    // Tested second, so the return wins while both flags hold. It runs the same curve backwards,
    // from -30 to 0.
    if (a.getBool("Voltando"))
        pose.offset.z =
            -kRideDistance * (1.0f - smooth(a.secondsSinceChange("Voltando") / kRideSeconds));
    return pose;
}

// The hand-over window's shutter rolls up while "Opening" holds.
Pose window(const engine::Animator& a, const PoseClock&) {
    Pose pose;
    // One 0.3 s curve serves both ways: the offset rises from 0 to 0.7 on opening and falls back
    // on closing.
    const float t = smooth(a.secondsSinceChange("Opening") / 0.3f);
    pose.offset.y = 0.7f * (a.getBool("Opening") ? t : 1.0f - t);
    return pose;
}

// Scales in on appearing.
Pose pop(const engine::Animator&, const PoseClock& c) {
    Pose pose;
    // The floor at 0 keeps the scale from turning negative, whatever the easing curve gives near
    // its start.
    pose.scale = std::max(0.0f, easeOutBack(clamp01(c.age / kPanelPopSeconds)));
    return pose;
}

UiPose panel(const engine::Animator& a, const PoseClock&) {
    return panelPose(a.getBool("Enter"), a.secondsSinceChange("Enter"), a.getBool("Out"),
                     a.secondsSinceChange("Out"));
}

UiPose fade(const engine::Animator& a, const PoseClock&) {
    UiPose pose;
    pose.alpha = fadeCover(a.getBool("FadeIn"), a.secondsSinceChange("FadeIn"),
                           a.getBool("FadeOut"), a.secondsSinceChange("FadeOut"));
    return pose;
}

UiPose hintUi(const engine::Animator& a, const PoseClock& c) {
    UiPose pose;
    // Takes the alpha from the world version, so both kinds of hint pulse and fade alike.
    pose.alpha = hint(a, c).alpha;
    return pose;
}

UiPose popupUi(const engine::Animator&, const PoseClock& c) {
    UiPose pose;
    pose.shift.y = popupRise(c.age);
    pose.alpha = popupAlpha(c.age);
    return pose;
}

// "Double": the running boost beats, lit; "Desativado": locked and faded.
UiPose boost(const engine::Animator& a, const PoseClock& c) {
    UiPose pose;
    if (a.getBool("Double")) {
        // Beats 1.5 times a second, with the scale between 0.94 and 1.06.
        pose.scale = 1.0f + 0.06f * std::sin(c.clock * 2.0f * kPi * 1.5f);
        pose.lit = true;
    }
    // Independent of the beat above: with both flags set, the button beats and is faded too.
    if (a.getBool("Desativado")) pose.alpha = 0.55f;
    return pose;
}

}  // namespace

Pose characterPose(bool walking, float secondsSinceChange, float clock) {
    // Blend rises from 0 to 1 after a start and falls back after a stop. It scales both the bob
    // and the lean, so the figure settles upright instead of snapping there.
    const float blend = walking ? smooth(secondsSinceChange / kWalkBlendSeconds)
                                : 1.0f - smooth(secondsSinceChange / kWalkBlendSeconds);
    Pose pose;
    // abs() folds the sine into hops that do not dip below the floor. At full blend the first
    // peak, 0.09, comes at about 0.23 s.
    pose.offset.y = std::abs(std::sin(clock * kStepsPerSecond * kPi)) * kBobHeight * blend;
    pose.leanDegrees = kWalkLeanDegrees * blend;
    return pose;
}

Pose doorPose(bool open, float secondsSinceChange) {
    const float progress = smooth(secondsSinceChange / kDoorSwingSeconds);
    Pose pose;
    // Closing plays the opening curve in reverse, from kDoorOpenDegrees down to 0.
    pose.yawDegrees = kDoorOpenDegrees * (open ? progress : 1.0f - progress);
    return pose;
}

Pose cashPose(bool vanishing, float secondsSinceChange, float clock, float phase) {
    Pose pose;
    // Phase is a fraction of a turn: 0.25 starts an object 90 degrees ahead. It also shifts the
    // hop and the glint, so objects with different phases do not move in step.
    pose.yawDegrees = clock * kCashSpinDegreesPerSecond + phase * 360.0f;
    pose.offset.y = std::abs(std::sin((clock + phase) * 2.0f * kPi * 0.8f)) * kCashHopHeight;
    // Each 1.8 s cycle begins with a 0.35 s flash shaped as half a sine wave. At clock 2.0 and
    // phase 0, cycle is 0.2 and the glint about 0.97; from 0.35 to 1.8 it is 0.
    const float cycle = std::fmod(clock + phase * kGlintEverySeconds, kGlintEverySeconds);
    pose.glint = cycle < kGlintSeconds ? std::sin(cycle / kGlintSeconds * kPi) : 0.0f;
    if (vanishing) {
        // Falls evenly from 1 to 0 and then stays there. Halfway through, the scale is 0.6 and the
        // alpha 0.5, and the glint is switched off.
        const float left = 1.0f - clamp01(secondsSinceChange / kCashVanishSeconds);
        pose.scale = 0.2f + 0.8f * left;
        pose.alpha = left;
        pose.glint = 0;
    }
    return pose;
}

float hintAlpha(bool ended, float secondsSinceChange, float clock) {
    if (ended) return 1.0f - smooth(secondsSinceChange / kHintFadeSeconds);
    // Until the hint ends, alpha swings between 0.6 and 1.0.
    return 0.8f + 0.2f * std::sin(clock * 2.0f * kPi * 0.7f);
}

// Returns how much of the screen is covered, 1 being fully. A smaller age means a later change, so
// when both flags are set the one changed last decides, and fade-in wins a tie.
float fadeCover(bool fadeIn, float fadeInAge, bool fadeOut, float fadeOutAge) {
    const bool inLatest = fadeInAge <= fadeOutAge;
    if (fadeIn && (!fadeOut || inLatest)) return smooth(fadeInAge / kScreenFadeSeconds);
    if (fadeOut) return 1.0f - smooth(fadeOutAge / kScreenFadeSeconds);
    // Ages this large in both mean that neither flag has ever changed: the screen starts covered
    // until a fade-out uncovers it.
    constexpr float kNeverSet = 1e8f;
    if (fadeInAge > kNeverSet && fadeOutAge > kNeverSet) return 1.0f;
    // Both flags are off again here, so the screen keeps the end state of the flag that changed
    // last: covered for fade-in, clear for fade-out.
    return inLatest ? 1.0f : 0.0f;
}

UiPose panelPose(bool enter, float enterAge, bool out, float outAge) {
    UiPose pose;
    // With both flags set the later change wins, and entering wins a tie. With neither set, the
    // default pose is returned.
    if (enter && (!out || enterAge <= outAge)) {
        pose.scale = std::max(0.0f, easeOutBack(enterAge / kPanelPopSeconds));
        // Fully opaque after half the pop time, while the scale is still settling.
        pose.alpha = clamp01(enterAge / (kPanelPopSeconds * 0.5f));
    } else if (out) {
        const float progress = smooth(outAge / kPanelPopSeconds);
        pose.shift.x = -1.2f * progress;
        pose.alpha = 1.0f - progress;
    }
    return pose;
}

float popupRise(float age) {
    // Fast at first, then slowing: halfway through kPopupSeconds the rise is 1.2 * (1 - 0.25) =
    // 0.9 units. The clamp holds it at 1.2 afterwards.
    return kPopupRiseUnits * (1.0f - std::pow(1.0f - clamp01(age / kPopupSeconds), 2.0f));
}

float popupAlpha(float age) {
    const float fadeStart = kPopupSeconds * kPopupFadeFrom;
    // The argument is negative until 60% of kPopupSeconds has passed, so this relies on smooth()
    // giving 0 there to keep the popup opaque.
    return 1.0f - smooth((age - fadeStart) / (kPopupSeconds - fadeStart));
}

}  // namespace game_poses

// The initialiser of a local static runs once even when several threads arrive together, so a
// second Game in the process leaves the table as it is.
void registerGamePoses() {
    using namespace game_poses;
    // Once: the table is shared by every world of the process, and filling it is not thread-safe.
    static const bool registered = [] {
        engine::view::PoseDrivers& drivers = engine::view::poseDrivers();
        drivers.addWorld("character", character);
        drivers.addWorld("door", door);
        drivers.addWorld("cash", cash);
        // "hint" and "popup" are entered both here and among the interface poses, each time with a
        // function of the matching pose type.
        drivers.addWorld("hint", hint);
        drivers.addWorld("popup", popup);
        drivers.addWorld("rider", rider);
        drivers.addWorld("window", window);
        drivers.addWorld("pop", pop);
        drivers.addUi("panel", panel);
        drivers.addUi("fade", fade);
        drivers.addUi("hint", hintUi);
        drivers.addUi("popup", popupUi);
        drivers.addUi("boost", boost);
        return true;
    }();
    (void)registered;
}
