#pragma once
// The engine's world behind the game's facade (platform/World.h): the frame loop, scene files,
// the physics, navigation and sequence systems, and the bookkeeping that scene objects and
// components call. The runners and the tests own one; game code sees only World.
//
// A frame: pending start steps → fixed physics steps with zone reports → pending start steps →
// every active component's per-frame step (creation order) → due timed sequences →
// destructions requested during the frame → pending scene loads → preference commit.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/world/FieldOverride.h"
#include "platform/World.h"

namespace engine {

class NavSystem;
class PhysicsSystem;
class Sequencer;
struct SceneFile;

class WorldRuntime final : public World {
  public:
    WorldRuntime(Services& services, const ComponentRegistry& registry);
    ~WorldRuntime() override;

    /// The runtime behind a world that game code was handed (every World is one).
    static WorldRuntime& of(World& world) { return static_cast<WorldRuntime&>(world); }
    static const WorldRuntime& of(const World& world) {
        return static_cast<const WorldRuntime&>(world);
    }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr) override;
    SceneObject* spawn(const TemplateRef& source, glm::vec3 position,
                       glm::quat rotation = glm::quat(1, 0, 0, 0),
                       SceneObject* parent = nullptr) override;
    TemplateRef findTemplate(std::string_view name) const override;
    SceneObject* find(std::string_view nameOrPath) const override;
    SceneObject* findIncludingHidden(std::string_view nameOrPath) const override;
    SceneObject* findWithTag(std::string_view tag) const override;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const override;
    std::vector<SceneObject*> objects() const override;
    const std::vector<SceneObject*>& roots() const override { return _roots; }
    const std::vector<Component*>& componentsOfType(const std::type_info& type, bool includeHidden,
                                                    bool (*isType)(Component*)) const override;
    void loadScene(int buildIndex, LoadMode mode = LoadMode::Single) override;
    void loadScene(std::string_view name, LoadMode mode = LoadMode::Single) override;
    std::shared_ptr<const SceneLoad> loadSceneAsync(int buildIndex,
                                                    LoadMode mode = LoadMode::Single) override;
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name,
                                                    LoadMode mode = LoadMode::Single) override;
    void unloadScene(std::string_view name) override;
    void unloadScene(int buildIndex) override;
    std::vector<std::string> openScenes() const override;

    /// Carries out the requested scene loads (the frame does it at its end); a background load
    /// moves one stage on.
    void completeSceneLoads();
    /// Loads a scene from a parsed file right away (tests build scenes this way).
    void loadSceneNow(const SceneFile& file, LoadMode mode = LoadMode::Single);
    /// Scene values to set in every scene file read from now on.
    void setFieldOverrides(std::vector<FieldOverride> overrides) {
        _overrides = std::move(overrides);
    }
    /// Reads the scenes of the build list and checks each override: throws SceneError naming it
    /// when no object there carries the component or the value does not fit the field.
    void checkFieldOverrides();
    /// Reads the scenes of the build list and checks every button's actions: throws
    /// UnknownButtonAction naming the object, the component and the action the component does
    /// not know. A scene that cannot be read is left for its load to report.
    void checkButtons();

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

    // Used by SceneObject and Component.
    void destroyLater(SceneObject& object);
    void destroyLater(Component& component);
    void registerComponent(SceneObject& object, std::unique_ptr<Component> component);
    void activate(SceneObject& object);
    void deactivate(SceneObject& object);
    void setComponentEnabled(Component& component, bool enabled);
    SceneObject* objectAt(SlotId id) const;
    Component* componentAt(SlotId id) const;
    std::vector<SceneObject*>& rootList() { return _roots; }
    /// Marks the cached lookups stale that a change can alter (the world and its objects call
    /// these on every structural change): the order of all objects, after one is added, removed
    /// or moved in the hierarchy; the lookups by type that list a component added or removed;
    /// and those that list the object's components (and its children's, with `withChildren`)
    /// after it is shown, hidden or moved. Lookups of other types stay as they are.
    void objectsChanged() { ++_objectsChanges; }
    void componentChanged(Component& component);
    void componentsChanged(const SceneObject& object, bool withChildren);

  private:
    struct OpenScene;
    struct PendingLoad;
    struct Slots;

    struct Build;
    /// Every object in scene order, cached until the next structural change.
    const std::vector<SceneObject*>& orderedObjects() const;
    SceneObject& newObject(std::string name, int scene, SceneObject* parent);
    /// The root object of that name (of the scene, or of any scene for 0), or null.
    SceneObject* rootNamed(int scene, std::string_view name, bool includeHidden) const;
    SceneObject& buildObject(const nlohmann::json& desc, int scene, SceneObject* parent,
                             Build& build);
    void applyFields(Build& build, const std::string& where);
    SceneObject* findIn(int scene, std::string_view nameOrPath, bool includeHidden) const;
    void runPendingStarts();
    void stepComponents();
    void destroyRequested();
    // Drops the nulls forgotten components left in the step order and the start queue.
    void dropForgottenComponents();
    void destroyNow(SceneObject& object);
    void forgetComponent(Component& component);
    void openScene(const SceneFile& file, LoadMode mode, int buildIndex);
    const SceneFile& sceneFile(std::string_view name);
    int buildIndexOf(std::string_view name);
    std::string sceneNameAt(int buildIndex);
    void requestLoad(std::string name, LoadMode mode, std::shared_ptr<SceneLoad> progress);
    void applyOverrides(SceneFile& file);

    std::unique_ptr<Slots> _slots;
    std::unique_ptr<PhysicsSystem> _physics;
    std::unique_ptr<Sequencer> _sequencer;
    std::unique_ptr<NavSystem> _nav;
    std::vector<SceneObject*> _roots;    // in scene order
    std::vector<Component*> _stepOrder;  // creation order; null entries are compacted at frame end
    std::vector<Component*> _startQueue;
    std::vector<ObjectRef> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<OpenScene> _scenes;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<std::string> _buildList;
    std::vector<std::unique_ptr<SceneFile>> _sceneFileCache;
    std::vector<FieldOverride> _overrides;
    std::vector<bool>
        _overrideMatched;  // by override: some scene file had its object and component
    int _activeScene = 0;
    int _nextSceneHandle = 1;
    double _physicsAccumulator = 0;
    struct LookupCache {
        bool (*isType)(Component*) = nullptr;
        bool stale = true;
        std::vector<Component*> components;
        // By a component's own type, whether it is of the type looked up: every change asks it
        // of the components it touched, and a dynamic_cast compares names.
        std::unordered_map<const std::type_info*, bool> typeMatches;
        bool matches(Component& component);
    };
    std::uint64_t _objectsChanges = 0;
    // By the address of the type's type_info: comparing names, as type_index does, compares
    // strings on every lookup. A type with two type_info objects would only get two entries.
    mutable std::map<std::pair<const std::type_info*, bool>, LookupCache> _lookupCache;
    mutable std::uint64_t _objectsInOrderAt = ~std::uint64_t{0};  // _objectsChanges when listed
    bool _forgotComponents = false;  // _stepOrder and _startQueue hold nulls to drop
    mutable std::vector<SceneObject*> _objectsInOrder;
};

}  // namespace engine
