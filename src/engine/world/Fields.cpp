/*
 * Names a template reference, with a static empty text when unset.
 */
#include "platform/Fields.h"

#include "engine/world/SceneFile.h"

namespace engine {

const std::string& TemplateRef::name() const {
    static const std::string none;
    return _target ? _target->name : none;
}

}  // namespace engine
