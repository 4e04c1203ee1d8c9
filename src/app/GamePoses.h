#pragma once
// The game's pose drivers: how its Animator controllers move on screen ("character" walks,
// "door" swings, "cash" spins and vanishes, "rider" rides off and back, the panels pop...),
// as small pure functions of a parameter's value and the seconds since it changed.

#include "engine/view/AnimatorPoses.h"

namespace game_poses {

using engine::view::Pose;
using engine::view::UiPose;

// Fixed timings of the motions, in game seconds.
inline constexpr float kWalkBlendSeconds = 0.15f;
inline constexpr float kDoorSwingSeconds = 0.45f;
inline constexpr float kDoorOpenDegrees = 95.0f;
inline constexpr float kCashVanishSeconds = 0.5f;
inline constexpr float kHintFadeSeconds = 1.0f;
inline constexpr float kScreenFadeSeconds = 0.5f;
inline constexpr float kPanelPopSeconds = 0.35f;
inline constexpr float kPopupSeconds = 1.2f;  // a pop-up label rises this long, fading at the end

/// Walking: the body bobs with each step and leans into the walk, blending in and out.
Pose characterPose(bool walking, float secondsSinceChange, float clock);
/// The door swings open about its hinge (the object's origin) and back.
Pose doorPose(bool open, float secondsSinceChange);
/// Cash spins and hops on the floor with a glint now and then (phase spreads the pieces);
/// vanishing, it shrinks and fades out.
Pose cashPose(bool vanishing, float secondsSinceChange, float clock, float phase);
/// The move hint pulses gently until told to end, then fades out.
float hintAlpha(bool ended, float secondsSinceChange, float clock);
/// Cover of a full-screen fade: FadeIn darkens the screen, FadeOut clears it; with neither set
/// the later one to end decides; never touched, it shows as the scene has it (1).
float fadeCover(bool fadeIn, float fadeInAge, bool fadeOut, float fadeOutAge);
/// A panel pops in on Enter and slides out to the left, fading, on Out (the later one wins).
UiPose panelPose(bool enter, float enterAge, bool out, float outAge);
/// A pop-up label rises and fades over its first seconds (age since it appeared).
float popupRise(float age);
float popupAlpha(float age);

}  // namespace game_poses

/// Adds the game's controllers to the drivers every view draws with (once per process).
void registerGamePoses();
