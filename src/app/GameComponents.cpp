#include "app/GameComponents.h"

#include "platform/ComponentRegistry.h"
#include "shell/LoadScreenScript.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    // Shell and services.
    registry.add<LoadScreenScript>();
}
