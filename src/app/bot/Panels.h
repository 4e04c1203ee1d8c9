#pragma once
// What the bot does with panels, as a player's finger would: sees whether one is up and presses
// its buttons by path.

#include "platform/SceneObject.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace bot {

inline bool shown(engine::World& world, const char* path) {
    engine::SceneObject* object = world.find(path);
    return object && object->activeInHierarchy();
}

inline engine::Button* button(engine::World& world, const char* path) {
    engine::SceneObject* object = world.find(path);
    return object ? object->get<engine::Button>() : nullptr;
}

/// Presses the object's button; false when it has none or the press is refused (hidden, greyed).
inline bool press(engine::SceneObject* object) {
    auto* b = object ? object->get<engine::Button>() : nullptr;
    return b && b->press();
}

inline bool press(engine::World& world, const char* path) { return press(world.find(path)); }

}  // namespace bot
