#pragma once
// The progression's component types (places, boost, office, earnings while away), for the
// scene files that name them.

namespace engine {
class ComponentRegistry;
}

void registerProgressionComponents(engine::ComponentRegistry& registry);
