/*
 * Adds the language loader, the localized label and the language menu to the given component
 * registry.
 */
#include "engine/text/TextComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/Localization.h"

namespace engine {

void registerTextComponents(ComponentRegistry& registry) {
    registry.add<LocalizationManager>();
    registry.add<LocalizedLabel>();
    registry.add<LanguageMenu>();
}

}  // namespace engine
