#pragma once
// Weak, generational handles to scene objects and components. A handle to something that
// has been destroyed reads as null instead of dangling ("a waiter that no longer exists").

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace engine {

class World;
class SceneObject;
class Component;

/// Index into a slot table plus the generation the slot had; generation 0 is the null id.
struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const SlotId&) const = default;
    bool isNull() const { return generation == 0; }
};

SceneObject* resolveObject(const World* world, SlotId id);
Component* resolveComponent(const World* world, SlotId id);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Refers to target (which may be null); the handle outlives it safely.
    Ref(T* target) {
        if (target) {
            _world = &target->world();
            _id = target->slotId();
        }
    }
    /// Converts from a handle to a derived type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or null once it has been destroyed.
    T* get() const {
        if (!_world) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return resolveObject(_world, _id);
        } else {
            return static_cast<T*>(resolveComponent(_world, _id));
        }
    }
    T* operator->() const {
        T* target = get();
        assert(target && "Handle to a destroyed or missing target: test it before use.");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    const World* _world = nullptr;
    SlotId _id;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace engine
