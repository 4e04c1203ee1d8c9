/*
 * Lets the player choose a language from a list of entries. buttonAction turns a button's name
 * into a deferred pick, pick stores the position and code in the preferences and then restarts
 * from the loading scene, and onStart shows the current entry's name in the caption. No text
 * changes here: the stored code takes effect when LocalizationManager is created again.
 */
#include <charconv>

#include "engine/i18n/Localization.h"
#include "platform/Fields.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace engine {

namespace {
constexpr std::string_view kPickPrefix = "pick";
constexpr int kRestartScene = 0;  // the loading scene: every text is looked up again
}  // namespace

void LanguageEntry::fields(FieldVisitor& f) {
    f("code", code);
    f("name", name);
}

void LanguageMenu::fields(FieldVisitor& f) {
    f("languages", languages);
    f("caption", caption);
}

int LanguageMenu::currentIndex() const {
    const int index = prefs().getInt(kLanguageIndexKey);
    // Nothing chosen yet (the index as the first start stores it): the entry of the language shown,
    // which may be the device's.
    if (!prefs().hasKey(kLanguageKey) && index == 0)
        for (std::size_t i = 0; i < languages.size(); ++i)
            if (languages[i].code == services().localization.languageCode())
                return static_cast<int>(i);
    // A stored index outside the list falls back to 0, even when the list is empty, so callers
    // must check for entries before indexing.
    return index >= 0 && index < static_cast<int>(languages.size()) ? index : 0;
}

void LanguageMenu::onStart() {
    if (caption && !languages.empty()) caption->text = languages[currentIndex()].name;
}

void LanguageMenu::pick(int index) {
    if (index < 0 || index >= static_cast<int>(languages.size())) {
        log().error("LanguageMenu " + sceneObject().path() + ": no language at position " +
                    std::to_string(index));
        return;
    }
    const std::string& code = languages[index].code;
    prefs().setInt(kLanguageIndexKey, index);
    prefs().setString(kLanguageKey, code);
    log().info("language changed to " + code);
    world().loadScene(kRestartScene);
}

// "pick2" gives an action for position 2, while "pick" and "pick2x" give none. The range is
// checked on the press, in pick. The action holds this menu's pointer and must not outlive it.
std::function<void()> LanguageMenu::buttonAction(std::string_view name) {
    if (!name.starts_with(kPickPrefix)) return {};
    std::string_view digits = name.substr(kPickPrefix.size());
    int index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return {};
    return [this, index] { pick(index); };
}

}  // namespace engine
