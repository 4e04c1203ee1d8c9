#pragma once
// The engine's own component types that scene files may name.

namespace engine {
class ComponentRegistry;
/// Adds the colliders and the character mover.
void registerEngineComponents(ComponentRegistry& registry);
}  // namespace engine
