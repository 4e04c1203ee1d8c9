/*
 * Registers the engine's built-in component types with the registry it is given.
 * ComponentRegistry::create() returns null for a type that was not added, and the button check
 * then throws for a click naming it, so registration has to come before scenes are checked or
 * built.
 */
#include "engine/world/EngineComponents.h"

#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
#include "platform/Lifetime.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<CharacterMover>();
    registry.add<NavFloor>();
    registry.add<NavAgent>();
    registry.add<Animator>();
    registry.add<AudioMixer>();
    registry.add<AudioPlayer>();
    registry.add<MeshView>();
    registry.add<Camera>();
    registry.add<Canvas>();
    registry.add<UiRect>();
    registry.add<Label>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<Joystick>();
    registry.add<PictureDisplay>();
    registry.add<Lifetime>();
}

}  // namespace engine
