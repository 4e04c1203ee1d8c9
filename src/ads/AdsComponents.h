#pragma once
// The advertisement broker's component type, for the scene files that name it.

namespace engine {
class ComponentRegistry;
}

void registerAdsComponents(engine::ComponentRegistry& registry);
