/*
 * Sets the Label on the same object to the text of its key, once, at start.
 */
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/SceneObject.h"
#include "platform/UI.h"

namespace engine {

void LocalizedLabel::fields(FieldVisitor& f) { f("key", key); }

void LocalizedLabel::onStart() {
    if (auto* label = sceneObject().get<Label>()) label->text = localize(services(), key);
}

}  // namespace engine
