#pragma once
// The skins' and the wardrobe's component types, for the scene files that name them.

namespace engine {
class ComponentRegistry;
}

void registerSkinsComponents(engine::ComponentRegistry& registry);
