#include "platform/Localization.h"

#include "engine/i18n/Localization.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

namespace engine {

std::string localize(const Services& services, const std::string& key) { return services.localization.text(key); }

void LocalizationManager::fields(FieldVisitor& f) { f("defaultLanguage", defaultLanguage); }

void LocalizationManager::onCreated() {
    const std::string code = prefs().getString(kLanguageKey, defaultLanguage);
    if (!prefs().hasKey(kLanguageIndexKey)) prefs().setInt(kLanguageIndexKey, 0);
    services().localization.load(services().files, code);
}

}  // namespace engine
