#include "platform/World.h"

namespace engine {

// Out of line so that the facade's vtable is emitted once, here; the runtime does the rest.
World::World(Services& services, const ComponentRegistry& registry)
    : _services(services), _registry(registry) {}

World::~World() = default;

}  // namespace engine
