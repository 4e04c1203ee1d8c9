#pragma once
// The component types that scene files may name, by class name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    /// Makes T available to scene files under its class name.
    template <class T>
    void add() {
        _factories[shortTypeName(typeid(T))] = [] { return std::make_unique<T>(); };
    }
    /// A new component of the named type, or null for an unknown name.
    std::unique_ptr<Component> create(std::string_view type) const;
    bool has(std::string_view type) const;

  private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace engine
