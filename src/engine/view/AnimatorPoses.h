#pragma once
// How the parameters of an Animator look on screen: a table of pose drivers by controller name,
// each turning the animator's parameters and their ages into motion. The game registers its
// drivers at start; an animator whose controller has none stays at rest.

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>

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
    bool lit = false;  // in full colour even while its button cannot be pressed
};

/// A refused press shakes its object this long (game seconds).
inline constexpr float kShakeSeconds = 0.4f;
/// A refusal's shake from side to side, dying away over kShakeSeconds (1 at its widest).
float shakeSway(float secondsSinceShake);

/// What a driver reads besides the animator, in game seconds.
struct PoseClock {
    float clock = 0;  // the world's game time
    float phase = 0;  // 0..1, fixed per object: spreads the motion of identical objects
    float age = 0;    // since the object last appeared
};

using WorldPoseDriver = Pose (*)(const Animator&, const PoseClock&);
using UiPoseDriver = UiPose (*)(const Animator&, const PoseClock&);

/// The drivers by controller name; a controller may have a world driver, an interface driver
/// or both. Adding a name again replaces its driver.
class PoseDrivers {
  public:
    void addWorld(std::string controller, WorldPoseDriver driver) {
        _world[std::move(controller)] = driver;
    }
    void addUi(std::string controller, UiPoseDriver driver) { _ui[std::move(controller)] = driver; }
    Pose world(const Animator& animator, const PoseClock& clock) const;
    UiPose ui(const Animator& animator, const PoseClock& clock) const;

  private:
    std::map<std::string, WorldPoseDriver, std::less<>> _world;
    std::map<std::string, UiPoseDriver, std::less<>> _ui;
};

/// The drivers every view draws with. Pure functions of their arguments, so all worlds of the
/// process share one table; fill it before the first frame is drawn.
PoseDrivers& poseDrivers();

/// The world pose an Animator's controller gives its object now (`clock`: game seconds).
Pose worldPose(const Animator& animator, float clock, float phase, float age);
/// The interface pose an Animator's controller gives its element now.
UiPose uiPose(const Animator& animator, float clock, float age);

// Easing curves for drivers: x is the share of a motion done, clamped to 0..1.
inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float smooth(float x) {
    x = clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
/// Overshoots a little before settling at 1: a pop.
inline float easeOutBack(float x) {
    x = clamp01(x);
    constexpr float c = 1.7f;
    const float t = x - 1.0f;
    return 1.0f + (c + 1.0f) * t * t * t + c * t * t;
}

}  // namespace engine::view
