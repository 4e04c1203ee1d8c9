#pragma once
// A scene object: name, tag, active flag, parent and children, a transform and components.
// Objects are created and destroyed through their World; destruction happens at the end of
// the frame, after which every handle to the object reads null.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

class World;
class WorldRuntime;

class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    World& world() const { return *_world; }
    SlotId slotId() const { return _id; }
    ObjectRef ref() { return ObjectRef(this); }

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    /// "Parent/Child" path from the root of its scene.
    std::string path() const;
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return _tag == tag; }
    /// The scene the object belongs to (a handle given by the world).
    int scene() const { return _scene; }

    // Showing and hiding.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Shows or hides the object; the hooks of its components run at once.
    void setActive(bool active);
    /// Asks for the object and its children to be destroyed at the end of the frame.
    void destroy();
    bool destroyRequested() const { return _destroyRequested; }

    // Hierarchy.
    SceneObject* parent() const { return _parent; }
    const std::vector<SceneObject*>& children() const { return _children; }
    /// Moves the object under parent (null: to the root), keeping its world placement or its local
    /// one.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    /// The descendant at a "Child/Grandchild" path, or null.
    SceneObject* findChild(std::string_view path) const;

    // Transform. World values go through the parents; local values are relative to the parent.
    glm::vec3 localPosition() const { return _localPosition; }
    void setLocalPosition(glm::vec3 position) { _localPosition = position; }
    glm::quat localRotation() const { return _localRotation; }
    void setLocalRotation(glm::quat rotation) { _localRotation = glm::normalize(rotation); }
    glm::vec3 localScale() const { return _localScale; }
    void setLocalScale(glm::vec3 scale) { _localScale = scale; }

    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    glm::quat rotation() const;
    void setRotation(glm::quat rotation);
    glm::vec3 lossyScale() const;
    glm::mat4 worldMatrix() const;

    /// Facing angle about the vertical axis in degrees (0 faces +z, 90 faces +x).
    float yaw() const;
    /// Turns the object to a yaw angle in degrees with pitch and roll 0.
    void setYaw(float degrees);
    /// The unit vector the object faces (its local +z in the world).
    glm::vec3 forward() const;
    /// Turns the object so that its forward points along direction (up stays +y where possible).
    void setForward(glm::vec3 direction);
    /// Turns the object to face a world point.
    void lookAt(glm::vec3 point) { setForward(point - position()); }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    template <class T>
    T* get() const {
        for (auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    /// The first T on this object or a descendant (active ones only unless includeHidden).
    template <class T>
    T* getInChildren(bool includeHidden = false) const {
        if (!includeHidden && !_activeInHierarchy) return nullptr;
        if (auto* found = get<T>()) return found;
        for (auto* child : _children)
            if (auto* found = child->getInChildren<T>(includeHidden)) return found;
        return nullptr;
    }
    /// Adds a component; its hooks run as for any component of an object shown now.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        addComponent(std::move(component));
        return result;
    }
    void addComponent(std::unique_ptr<Component> component);

  private:
    friend class WorldRuntime;
    SceneObject(World& world, std::string name, int scene);
    void updateActiveInHierarchy();

    World* _world;
    SlotId _id;
    std::string _name;
    std::string _tag = "Untagged";
    int _scene;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // becomes true when the world activates it
    bool _destroyRequested = false;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
