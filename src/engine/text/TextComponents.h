#pragma once
// The localisation component types (the scene's language loader, labels, the language menu), for
// the scene files that name them.

namespace engine {

class ComponentRegistry;

void registerTextComponents(ComponentRegistry& registry);

}  // namespace engine
