/*
 * Looks up a component type by name and runs its factory; an unknown name yields a null pointer,
 * not an exception.
 */
#include "platform/ComponentRegistry.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::create(std::string_view type) const {
    auto it = _factories.find(type);
    return it == _factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view type) const {
    return _factories.find(type) != _factories.end();
}

}  // namespace engine
