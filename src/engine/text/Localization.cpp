/*
 * Decides which language's texts to load when the manager is created, and looks texts up by key
 * for the other components.
 */
#include "platform/Localization.h"

#include "engine/i18n/Localization.h"
#include "engine/text/DeviceLanguage.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

namespace engine {

std::string localize(const Services& services, const std::string& key) {
    return services.localization.text(key);
}

void LocalizationManager::fields(FieldVisitor& f) { f("defaultLanguage", defaultLanguage); }

// The stored choice, else the device's language when the game has its texts, else the default.
std::string LocalizationManager::languageToLoad() const {
    if (prefs().hasKey(kLanguageKey)) return prefs().getString(kLanguageKey, defaultLanguage);
    const std::string device = deviceLanguage();
    // The read only tests that the texts exist; its contents and error are dropped here.
    std::string error;
    if (!device.empty() && services().files.read("Languages/" + device + ".txt", error))
        return device;
    return defaultLanguage;
}

void LocalizationManager::onCreated() {
    const std::string code = languageToLoad();
    // Index 0 without a stored language code is what LanguageMenu::currentIndex takes as nothing
    // chosen yet.
    if (!prefs().hasKey(kLanguageIndexKey)) prefs().setInt(kLanguageIndexKey, 0);
    services().localization.load(services().files, code);
}

}  // namespace engine
