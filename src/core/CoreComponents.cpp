/*
 * Registers the sound catalogue's component type with the given registry.
 */
#include "core/CoreComponents.h"

#include "core/AudioManager.h"
#include "platform/ComponentRegistry.h"

void registerCoreComponents(engine::ComponentRegistry& registry) { registry.add<AudioManager>(); }
