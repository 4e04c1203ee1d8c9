#pragma once
// The world as game code sees it: every scene object of the open scenes, lookups, spawning and
// scene loading. One world per running game; tests build as many as they like. The engine's
// runtime behind it (the frame loop, physics, navigation, timed sequences) is
// engine/world/WorldRuntime.h, for the engine and the runners only.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace engine {

class ComponentRegistry;

enum class LoadMode { Single, Additive };

/// Progress of a scene load started with loadSceneAsync.
struct SceneLoad {
    float progress = 0;  // 0 to 1; stops at 0.9 until the scene is switched in
    bool done = false;
};

class World {
  public:
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Services& services() const { return _services; }
    const ComponentRegistry& registry() const { return _registry; }

    // Objects.
    /// Creates an active, empty object in the active scene (under parent, if given).
    virtual SceneObject& createObject(std::string name, SceneObject* parent = nullptr) = 0;
    /// Spawns a copy of a template at a world position and rotation, optionally under a parent
    /// (keeping that world placement). Its components are created at once and start before
    /// their first per-frame step. Null for an empty template.
    virtual SceneObject* spawn(const TemplateRef& source, glm::vec3 position,
                               glm::quat rotation = glm::quat(1, 0, 0, 0),
                               SceneObject* parent = nullptr) = 0;
    /// A template of an open scene by name.
    virtual TemplateRef findTemplate(std::string_view name) const = 0;

    /// The first active object with this name, or with this "Root/Child" path.
    virtual SceneObject* find(std::string_view nameOrPath) const = 0;
    /// The first object (shown or hidden) with this name or path.
    virtual SceneObject* findIncludingHidden(std::string_view nameOrPath) const = 0;
    /// The first active object with this tag, in scene order.
    virtual SceneObject* findWithTag(std::string_view tag) const = 0;
    virtual std::vector<SceneObject*> findAllWithTag(std::string_view tag) const = 0;
    /// Every object, in scene order (parents before their children).
    virtual std::vector<SceneObject*> objects() const = 0;
    /// The objects without a parent, shown or hidden, in scene order.
    virtual const std::vector<SceneObject*>& roots() const = 0;
    /// Every component of type T (or derived from it) on active objects (or all), in scene order.
    template <class T>
    std::vector<T*> findComponents(bool includeHidden = false) const {
        const auto& found = componentsOfType(
            typeid(T), includeHidden, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (Component* c : found) typed.push_back(static_cast<T*>(c));
        return typed;
    }
    /// The components matching isType on active objects (or all), in scene order; cached until
    /// objects or components are added, removed, shown, hidden or moved in the hierarchy.
    virtual const std::vector<Component*>& componentsOfType(const std::type_info& type,
                                                            bool includeHidden,
                                                            bool (*isType)(Component*)) const = 0;

    // Scenes, addressed by build index or by name. Loads happen at the end of the frame.
    virtual void loadScene(int buildIndex, LoadMode mode = LoadMode::Single) = 0;
    virtual void loadScene(std::string_view name, LoadMode mode = LoadMode::Single) = 0;
    /// As loadScene, in the background: the record's progress rises over the next frames, stops at
    /// 0.9 until the scene is switched in, and then reads 1 with done set.
    virtual std::shared_ptr<const SceneLoad> loadSceneAsync(int buildIndex,
                                                            LoadMode mode = LoadMode::Single) = 0;
    virtual std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name,
                                                            LoadMode mode = LoadMode::Single) = 0;
    /// Destroys every object of an open scene at the end of the frame.
    virtual void unloadScene(std::string_view name) = 0;
    virtual void unloadScene(int buildIndex) = 0;
    /// Names of the open scenes, in load order.
    virtual std::vector<std::string> openScenes() const = 0;

  protected:
    World(Services& services, const ComponentRegistry& registry);

  private:
    Services& _services;
    const ComponentRegistry& _registry;
};

}  // namespace engine
