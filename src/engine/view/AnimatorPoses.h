#pragma once
// How the animation parameters of an Animator look on screen: small pure functions per
// controller kind, turning a parameter's value and the seconds since it changed into motion.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
}

namespace engine::view {

/// A change to an object's placement and look in the world, applied to it and its children.
struct Pose {
    glm::vec3 offset{0.0f};  // world units, added to the local position
    float yawDegrees = 0;    // extra turn about the local vertical
    float leanDegrees = 0;   // tilt forward about the local x axis
    float scale = 1;
    float alpha = 1;
    float glint = 0;  // 0..1: how bright a sparkle shows on the object now
};

/// A change to an interface element, applied to it and its children.
struct UiPose {
    glm::vec2 shift{0.0f};  // in multiples of the element's own size; +y is up
    float scale = 1;        // about the element's centre
    float alpha = 1;
    bool lit = false;       // in full colour even while its button cannot be pressed
};

// Fixed timings of the motions, in game seconds.
inline constexpr float kWalkBlendSeconds = 0.15f;
inline constexpr float kDoorSwingSeconds = 0.45f;
inline constexpr float kDoorOpenDegrees = 95.0f;
inline constexpr float kCashVanishSeconds = 0.5f;
inline constexpr float kHintFadeSeconds = 1.0f;
inline constexpr float kScreenFadeSeconds = 0.5f;
inline constexpr float kPanelPopSeconds = 0.35f;
inline constexpr float kPopupSeconds = 1.2f;  // a pop-up label rises this long, fading at the end
inline constexpr float kShakeSeconds = 0.4f;  // a refused press shakes its object this long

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
/// A refusal's shake from side to side, dying away over kShakeSeconds (1 at its widest).
float shakeSway(float secondsSinceShake);

/// The world pose an Animator's controller gives its object now (`clock`: game seconds).
Pose worldPose(const Animator& animator, float clock, float phase, float age);
/// The interface pose an Animator's controller gives its element now.
UiPose uiPose(const Animator& animator, float clock, float age);

}  // namespace engine::view
