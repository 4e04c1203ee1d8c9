#include "engine/world/PhysicsSystem.h"

namespace engine {

void PhysicsSystem::fixedStep(float) {}

void PhysicsSystem::forget(Component&) {}

}  // namespace engine
