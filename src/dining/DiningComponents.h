#pragma once
// The dining room's component types (customers, tables, cash, sink and door), for the scene
// files that name them.

namespace engine {
class ComponentRegistry;
}

void registerDiningComponents(engine::ComponentRegistry& registry);
