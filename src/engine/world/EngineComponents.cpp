#include "engine/world/EngineComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/Physics.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<CharacterMover>();
}

}  // namespace engine
