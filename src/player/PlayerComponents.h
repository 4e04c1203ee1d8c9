#pragma once
// The player's component types (walking, camera, carried plates, counters, bin), for the
// scene files that name them.

namespace engine {
class ComponentRegistry;
}

void registerPlayerComponents(engine::ComponentRegistry& registry);
