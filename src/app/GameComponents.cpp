#include "app/GameComponents.h"

#include "engine/world/EngineComponents.h"
#include "platform/ComponentRegistry.h"
#include "shell/AudioManager.h"
#include "shell/GameVolume.h"
#include "shell/LoadScreenScript.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);

    // Shell and services.
    registry.add<AudioManager>();
    registry.add<GameVolume>();
    registry.add<LoadScreenScript>();
}
