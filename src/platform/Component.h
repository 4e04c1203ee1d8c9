#pragma once
// The base of every behaviour attached to a scene object, with the lifecycle hooks the frame
// loop calls. Order for an object that becomes active: onCreated (once) → onEnabled →
// onStart (once, before its first per-frame step or zone report) → onStep every frame.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace engine {

class Collider;
class FieldVisitor;
class Log;
class Preferences;
class SaveFile;
class Time;
class Random;
class World;
class WorldRuntime;
struct Services;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& sceneObject() const { return *_object; }
    World& world() const;
    SlotId slotId() const { return _id; }
    /// The class name without namespace, as scene files and the state dump write it.
    std::string typeName() const;

    bool enabled() const { return _enabled; }
    /// Switches the component on or off; onEnabled / onDisabled run when its object is active.
    void setEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs the sequence up to its first wait; it ends with this component or when its object
    /// hides.
    void startSequence(Sequence sequence);
    void stopSequences();

    // Lifecycle hooks, all called on the main loop.
    virtual void onCreated() {}
    virtual void onStart() {}
    virtual void onStep() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerLeave(Collider& /*other*/) {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onBackground() {}
    virtual void onForeground() {}
    virtual void onClosing() {}

    /// Lists the scene fields once, for scene loading, the state dump and the test scripts.
    virtual void fields(FieldVisitor& /*f*/) {}
    /// The class name of the current state of this component's state machine, if it has one.
    virtual std::string stateName() const { return {}; }
    /// What a button bound in a scene file (`clicks` of a Button) runs for the action `name`, or
    /// an empty function when this component has no such action. Looking it up runs nothing, so
    /// a scene's buttons are checked when it loads.
    virtual std::function<void()> buttonAction(std::string_view /*name*/) { return {}; }
    /// Runs the action `name` as a button would; false when this component has no such action.
    bool runAction(std::string_view name);
    /// Whether the start step has run (the object's scene is set up and playing).
    bool started() const { return _started; }

  protected:
    // Services of the world this component lives in.
    Services& services() const;
    Log& log() const;
    Preferences& prefs() const;
    SaveFile& saveFile() const;
    Time& time() const;
    Random& random() const;

  private:
    friend class WorldRuntime;
    SceneObject* _object = nullptr;
    SlotId _id;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
};

/// The class name of an object's dynamic type, without namespace or template arguments.
std::string shortTypeName(const std::type_info& type);

/// A component's button actions as a table of names and what each runs on it:
///   return pickAction(name, *this, {{"collect", &AwayEarnings::collect}, {"double",
///   &AwayEarnings::doubleIt}});
template <class C>
std::function<void()> pickAction(
    std::string_view name, C& self,
    std::initializer_list<std::pair<std::string_view, std::function<void(C&)>>> table) {
    for (const auto& entry : table)
        if (entry.first == name) return [&self, run = entry.second] { run(self); };
    return {};
}

}  // namespace engine
