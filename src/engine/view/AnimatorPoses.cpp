#include "engine/view/AnimatorPoses.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Animation.h"

namespace engine::view {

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

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float smooth(float x) {
    x = clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
// Overshoots a little before settling at 1: a pop.
float easeOutBack(float x) {
    x = clamp01(x);
    constexpr float c = 1.7f;
    const float t = x - 1.0f;
    return 1.0f + (c + 1.0f) * t * t * t + c * t * t;
}

}  // namespace

Pose characterPose(bool walking, float secondsSinceChange, float clock) {
    const float blend = walking ? smooth(secondsSinceChange / kWalkBlendSeconds)
                                : 1.0f - smooth(secondsSinceChange / kWalkBlendSeconds);
    Pose pose;
    pose.offset.y = std::abs(std::sin(clock * kStepsPerSecond * kPi)) * kBobHeight * blend;
    pose.leanDegrees = kWalkLeanDegrees * blend;
    return pose;
}

Pose doorPose(bool open, float secondsSinceChange) {
    const float progress = smooth(secondsSinceChange / kDoorSwingSeconds);
    Pose pose;
    pose.yawDegrees = kDoorOpenDegrees * (open ? progress : 1.0f - progress);
    return pose;
}

Pose cashPose(bool vanishing, float secondsSinceChange, float clock, float phase) {
    Pose pose;
    pose.yawDegrees = clock * kCashSpinDegreesPerSecond + phase * 360.0f;
    pose.offset.y = std::abs(std::sin((clock + phase) * 2.0f * kPi * 0.8f)) * kCashHopHeight;
    const float cycle = std::fmod(clock + phase * kGlintEverySeconds, kGlintEverySeconds);
    pose.glint = cycle < kGlintSeconds ? std::sin(cycle / kGlintSeconds * kPi) : 0.0f;
    if (vanishing) {
        const float left = 1.0f - clamp01(secondsSinceChange / kCashVanishSeconds);
        pose.scale = 0.2f + 0.8f * left;
        pose.alpha = left;
        pose.glint = 0;
    }
    return pose;
}

float hintAlpha(bool ended, float secondsSinceChange, float clock) {
    if (ended) return 1.0f - smooth(secondsSinceChange / kHintFadeSeconds);
    return 0.8f + 0.2f * std::sin(clock * 2.0f * kPi * 0.7f);
}

float fadeCover(bool fadeIn, float fadeInAge, bool fadeOut, float fadeOutAge) {
    const bool inLatest = fadeInAge <= fadeOutAge;
    if (fadeIn && (!fadeOut || inLatest)) return smooth(fadeInAge / kScreenFadeSeconds);
    if (fadeOut) return 1.0f - smooth(fadeOutAge / kScreenFadeSeconds);
    constexpr float kNeverSet = 1e8f;
    if (fadeInAge > kNeverSet && fadeOutAge > kNeverSet) return 1.0f;
    return inLatest ? 1.0f : 0.0f;
}

UiPose panelPose(bool enter, float enterAge, bool out, float outAge) {
    UiPose pose;
    if (enter && (!out || enterAge <= outAge)) {
        pose.scale = std::max(0.0f, easeOutBack(enterAge / kPanelPopSeconds));
        pose.alpha = clamp01(enterAge / (kPanelPopSeconds * 0.5f));
    } else if (out) {
        const float progress = smooth(outAge / kPanelPopSeconds);
        pose.shift.x = -1.2f * progress;
        pose.alpha = 1.0f - progress;
    }
    return pose;
}

float popupRise(float age) { return kPopupRiseUnits * (1.0f - std::pow(1.0f - clamp01(age / kPopupSeconds), 2.0f)); }

float popupAlpha(float age) {
    const float fadeStart = kPopupSeconds * kPopupFadeFrom;
    return 1.0f - smooth((age - fadeStart) / (kPopupSeconds - fadeStart));
}

float shakeSway(float secondsSinceShake) {
    constexpr float kSwings = 4.0f;
    if (secondsSinceShake < 0 || secondsSinceShake >= kShakeSeconds) return 0;
    const float t = secondsSinceShake / kShakeSeconds;
    return std::sin(t * kSwings * 2.0f * kPi) * (1.0f - t);
}

Pose worldPose(const Animator& animator, float clock, float phase, float age) {
    const std::string_view kind = animator.controller;
    if (kind == "character") return characterPose(animator.getBool("Walk"), animator.secondsSinceChange("Walk"), clock);
    if (kind == "door") return doorPose(animator.getBool("Open"), animator.secondsSinceChange("Open"));
    if (kind == "cash") return cashPose(animator.getBool("Sumir"), animator.secondsSinceChange("Sumir"), clock, phase);
    Pose pose;
    if (kind == "hint") pose.alpha = hintAlpha(animator.getBool("EndAnim"), animator.secondsSinceChange("EndAnim"), clock);
    if (kind == "popup") {
        pose.offset.y = popupRise(age);
        pose.alpha = popupAlpha(age);
    }
    if (kind == "rider") {  // rides off along -z and back: out of sight while "Indo" holds
        constexpr float kRideDistance = 30.0f, kRideSeconds = 3.0f;
        if (animator.getBool("Indo")) pose.offset.z = -kRideDistance * smooth(animator.secondsSinceChange("Indo") / kRideSeconds);
        if (animator.getBool("Voltando"))
            pose.offset.z = -kRideDistance * (1.0f - smooth(animator.secondsSinceChange("Voltando") / kRideSeconds));
    }
    if (kind == "window") {  // the hand-over window's shutter rolls up while "Opening" holds
        const float t = smooth(animator.secondsSinceChange("Opening") / 0.3f);
        pose.offset.y = 0.7f * (animator.getBool("Opening") ? t : 1.0f - t);
    }
    if (kind == "pop") pose.scale = std::max(0.0f, easeOutBack(clamp01(age / kPanelPopSeconds)));  // scales in on appearing
    pose.offset.x += 0.12f * shakeSway(animator.secondsSinceChange("Shake"));
    return pose;
}

UiPose uiPose(const Animator& animator, float clock, float age) {
    const std::string_view kind = animator.controller;
    UiPose pose;
    if (kind == "panel")
        return panelPose(animator.getBool("Enter"), animator.secondsSinceChange("Enter"), animator.getBool("Out"),
                         animator.secondsSinceChange("Out"));
    if (kind == "fade")
        pose.alpha = fadeCover(animator.getBool("FadeIn"), animator.secondsSinceChange("FadeIn"),
                               animator.getBool("FadeOut"), animator.secondsSinceChange("FadeOut"));
    if (kind == "hint") pose.alpha = hintAlpha(animator.getBool("EndAnim"), animator.secondsSinceChange("EndAnim"), clock);
    if (kind == "popup") {
        pose.shift.y = popupRise(age);
        pose.alpha = popupAlpha(age);
    }
    if (kind == "boost") {  // "Double": the running boost beats, lit; "Desativado": locked and faded
        if (animator.getBool("Double")) {
            pose.scale = 1.0f + 0.06f * std::sin(clock * 2.0f * kPi * 1.5f);
            pose.lit = true;
        }
        if (animator.getBool("Desativado")) pose.alpha = 0.55f;
    }
    pose.shift.x += 0.08f * shakeSway(animator.secondsSinceChange("Shake"));
    return pose;
}

}  // namespace engine::view
