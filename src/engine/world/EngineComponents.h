#pragma once
// The engine's own component types that scene files may name.

namespace engine {
class ComponentRegistry;
/// Adds the colliders, mover, navigation, animation, audio, render and interface components.
void registerEngineComponents(ComponentRegistry& registry);
}  // namespace engine
