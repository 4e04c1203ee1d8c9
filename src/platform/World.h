#pragma once
// The world: every scene object of the open scenes, the frame loop, timed sequences, zones
// and scene loading. One world per running game; tests build as many as they like.
//
// A frame: pending start steps → fixed physics steps with zone reports → pending start steps →
// every active component's per-frame step (creation order) → due timed sequences →
// destructions requested during the frame → pending scene loads → preference commit.

#include <functional>
#include <map>
#include <typeindex>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace engine {

class ComponentRegistry;
class NavSystem;
class PhysicsSystem;
class Sequencer;
struct SceneFile;

enum class LoadMode { Single, Additive };

/// A scene value set from outside ("OBJECT.Component.field=VALUE", the --set option): applied to
/// the scene file when it is read, so it holds from the object's creation on. VALUE is JSON (a
/// number, true, "text", [1, 2]) or else a plain text.
struct FieldOverride {
    std::string object;     // name or "Root/Child" path
    std::string component;  // class name
    std::string field;
    std::string value;
    /// Splits "OBJECT.Component.field=VALUE"; nullopt when a part is missing.
    static std::optional<FieldOverride> parse(std::string_view text);
    std::string text() const { return object + "." + component + "." + field + "=" + value; }
};

/// Progress of a scene load started with loadSceneAsync.
struct SceneLoad {
    float progress = 0;  // 0 to 1; stops at 0.9 until the scene is switched in
    bool done = false;
};

class World {
public:
    World(Services& services, const ComponentRegistry& registry);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Services& services() const { return _services; }
    const ComponentRegistry& registry() const { return _registry; }

    // Objects.
    /// Creates an active, empty object in the active scene (under parent, if given).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Spawns a copy of a template at a world position and rotation, optionally under a parent
    /// (keeping that world placement). Its components are created at once and start before
    /// their first per-frame step. Null for an empty template.
    SceneObject* spawn(const TemplateRef& source, glm::vec3 position,
                       glm::quat rotation = glm::quat(1, 0, 0, 0), SceneObject* parent = nullptr);
    /// A template of an open scene by name.
    TemplateRef findTemplate(std::string_view name) const;

    /// The first active object with this name, or with this "Root/Child" path.
    SceneObject* find(std::string_view nameOrPath) const;
    /// The first object (shown or hidden) with this name or path.
    SceneObject* findIncludingHidden(std::string_view nameOrPath) const;
    /// The first active object with this tag, in scene order.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// Every object, in scene order (parents before their children).
    std::vector<SceneObject*> objects() const;
    /// Every component of type T (or derived from it) on active objects (or all), in scene order.
    template <class T>
    std::vector<T*> findComponents(bool includeHidden = false) const {
        const auto& found = componentsOfType(typeid(T), includeHidden,
                                             [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (Component* c : found) typed.push_back(static_cast<T*>(c));
        return typed;
    }
    /// The components matching isType on active objects (or all), in scene order; cached until
    /// objects or components are added, removed, shown, hidden or moved in the hierarchy.
    const std::vector<Component*>& componentsOfType(const std::type_info& type, bool includeHidden,
                                                    bool (*isType)(Component*)) const;
    /// Marks the cached lookups stale (the world and its objects call it on every structural change).
    void structureChanged() { ++_structureVersion; }

    // Scenes, addressed by build index or by name. Loads happen at the end of the frame.
    void loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    void loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    /// As loadScene, in the background: the record's progress rises over the next frames, stops at
    /// 0.9 until the scene is switched in, and then reads 1 with done set.
    std::shared_ptr<const SceneLoad> loadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Destroys every object of an open scene at the end of the frame.
    void unloadScene(std::string_view name);
    void unloadScene(int buildIndex);
    /// Names of the open scenes, in load order.
    std::vector<std::string> openScenes() const;
    /// Carries out the requested scene loads (the frame does it at its end); a background load
    /// moves one stage on.
    void completeSceneLoads();
    /// Loads a scene from a parsed file right away (tests build scenes this way).
    void loadSceneNow(const SceneFile& file, LoadMode mode = LoadMode::Single);
    /// Scene values to set in every scene file read from now on.
    void setFieldOverrides(std::vector<FieldOverride> overrides) { _overrides = std::move(overrides); }
    /// Reads the scenes of the build list and checks each override: throws SceneError naming it
    /// when no object there carries the component or the value does not fit the field.
    void checkFieldOverrides();

    // The frame.
    /// Runs one whole frame that took realSeconds of real time.
    void frame(double realSeconds);
    /// Going to the background (true) or coming back (false): every component is told and
    /// the preference store is committed at once.
    void notifyBackground(bool background);
    /// The game is closing: every component gets its closing step and the store is committed.
    void notifyClosing();

    PhysicsSystem& physics() const { return *_physics; }
    NavSystem& nav() const { return *_nav; }
    Sequencer& sequencer() const { return *_sequencer; }

    // Used by SceneObject and Component; not for game code.
    void destroyLater(SceneObject& object);
    void destroyLater(Component& component);
    void registerComponent(SceneObject& object, std::unique_ptr<Component> component);
    void activate(SceneObject& object);
    void deactivate(SceneObject& object);
    void setComponentEnabled(Component& component, bool enabled);
    SceneObject* objectAt(SlotId id) const;
    Component* componentAt(SlotId id) const;
    int activeScene() const { return _activeScene; }
    std::vector<SceneObject*>& rootList() { return _roots; }

private:
    struct OpenScene;
    struct PendingLoad;
    struct Slots;

    struct Build;
    /// Every object in scene order, cached until the next structural change.
    const std::vector<SceneObject*>& orderedObjects() const;
    SceneObject& newObject(std::string name, int scene, SceneObject* parent);
    SceneObject& buildObject(const nlohmann::json& desc, int scene, SceneObject* parent, Build& build);
    void applyFields(Build& build, const std::string& where);
    SceneObject* findIn(int scene, std::string_view nameOrPath, bool includeHidden) const;
    void runPendingStarts();
    void stepComponents();
    void destroyRequested();
    void destroyNow(SceneObject& object);
    void forgetComponent(Component& component);
    void openScene(const SceneFile& file, LoadMode mode, int buildIndex);
    const SceneFile& sceneFile(std::string_view name);
    int buildIndexOf(std::string_view name);
    std::string sceneNameAt(int buildIndex);
    void requestLoad(std::string name, LoadMode mode, std::shared_ptr<SceneLoad> progress);
    void applyOverrides(SceneFile& file);

    Services& _services;
    const ComponentRegistry& _registry;
    std::unique_ptr<Slots> _slots;
    std::unique_ptr<PhysicsSystem> _physics;
    std::unique_ptr<Sequencer> _sequencer;
    std::unique_ptr<NavSystem> _nav;
    std::vector<SceneObject*> _roots;  // in scene order
    std::vector<Component*> _stepOrder;  // creation order; null entries are compacted at frame end
    std::vector<Component*> _startQueue;
    std::vector<ObjectRef> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<OpenScene> _scenes;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<std::string> _buildList;
    std::vector<std::unique_ptr<SceneFile>> _sceneFileCache;
    std::vector<FieldOverride> _overrides;
    std::vector<bool> _overrideMatched;  // by override: some scene file had its object and component
    int _activeScene = 0;
    int _nextSceneHandle = 1;
    double _physicsAccumulator = 0;
    struct LookupCache {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<Component*> components;
    };
    std::uint64_t _structureVersion = 0;
    mutable std::map<std::pair<std::type_index, bool>, LookupCache> _lookupCache;
    mutable std::uint64_t _objectsVersion = ~std::uint64_t{0};
    mutable std::vector<SceneObject*> _objectsInOrder;
};

}  // namespace engine
