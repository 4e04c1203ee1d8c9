#pragma once
// Every component type that the game's scene files may name.

namespace engine {
class ComponentRegistry;
}

void registerGameComponents(engine::ComponentRegistry& registry);
