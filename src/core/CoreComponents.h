#pragma once
// The core's component types (the sound catalogue), for the scene files that name them.

namespace engine {
class ComponentRegistry;
}

void registerCoreComponents(engine::ComponentRegistry& registry);
