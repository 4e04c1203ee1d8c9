#pragma once
// Checks a scene file's buttons before anything of it is built: every action a Button's `clicks`
// name must be one its component knows, so a misspelt name stops the load instead of failing
// silently at the first press.

#include "engine/world/SceneFile.h"

namespace engine {

class ComponentRegistry;

/// A button bound to an action its component does not know.
class UnknownButtonAction : public SceneError {
  public:
    using SceneError::SceneError;
};

/// Throws UnknownButtonAction naming the scene, the object, the component and the action of the
/// first click whose component type is unknown or has no such action. Targets are not resolved
/// here: a component made for the purpose answers whether it knows the action.
void checkButtonActions(const SceneFile& file, const ComponentRegistry& registry);

}  // namespace engine
