#pragma once
// The shell's component types (sound, HUD, settings, loading screen, map, panels, tutorial),
// for the scene files that name them.

namespace engine {
class ComponentRegistry;
}

void registerShellComponents(engine::ComponentRegistry& registry);
