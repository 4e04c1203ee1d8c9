/*
 * Destroys its object once the step times added up while it runs reach the `seconds` field.
 */
#include "platform/Lifetime.h"

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace engine {

void Lifetime::onStep() {
    _age += time().deltaTime();
    if (_age >= seconds) sceneObject().destroy();
}

void Lifetime::fields(FieldVisitor& f) { f("seconds", seconds); }

}  // namespace engine
