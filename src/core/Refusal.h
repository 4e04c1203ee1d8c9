#pragma once
// A refusal the player feels without being stopped: the soft refusal sound, and what refused (a
// price, a button, a machine) shaking for a moment. No panel opens.

#include <string>

namespace engine {
class SceneObject;
struct Services;
class World;
}  // namespace engine

/// Plays "RefuseSound" and shakes `shaken` (when given) through its animator's "Shake".
void feelRefusal(engine::World& world, engine::SceneObject* shaken);

/// The text saying how many coins a price still needs ("ui_more_needed", "{0}" the amount).
std::string moreNeeded(const engine::Services& services, int coins);
