#pragma once
// Localised texts: the lookup of a key in the current language, and the scene components that
// use it. A scene's LocalizationManager loads the current language when it is created, so every
// LocalizedLabel finds the texts at its start; a LanguageMenu switches language and restarts
// the game at scene 0 so that every text is looked up again.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

class Label;

/// The stored keys of the current language (the game's key catalogue lists them too).
inline constexpr std::string_view kLanguageKey = "_language";  // string, language code
inline constexpr std::string_view kLanguageIndexKey =
    "_language_index";  // int, position in the menus

/// The text of key in the current language; a missing key logs
/// "There is no key with name: [key] in your text files" and gives "".
std::string localize(const Services& services, const std::string& key);

/// Loads the texts of the stored language at creation; while "_language" is missing, those of
/// the device's language when the game has them, else defaultLanguage. Nothing is stored, so
/// only a choice in a menu is kept.
class LocalizationManager : public Component {
  public:
    std::string defaultLanguage =
        "pt";  // used while "_language" is missing and the device's is not offered

    void onCreated() override;
    void fields(FieldVisitor& f) override;

  private:
    std::string languageToLoad() const;
};

/// Replaces its object's Label text with the lookup of key when it starts.
class LocalizedLabel : public Component {
  public:
    std::string key;

    void onStart() override;
    void fields(FieldVisitor& f) override;
};

/// One language a menu offers.
struct LanguageEntry {
    std::string code;  // names data/Languages/<code>.txt
    std::string name;  // shown in the menu, in its own language
    void fields(FieldVisitor& f);
};

/// A language menu: shows the stored entry on its caption; picking an entry stores
/// "_language_index" and "_language", logs "language changed to <code>" and reloads scene 0.
/// Buttons bind the actions "pick0", "pick1", ... to the entries.
class LanguageMenu : public Component {
  public:
    std::vector<LanguageEntry> languages;
    Ref<Label> caption;  // shows the current entry's name; may be absent

    /// The entry at the stored "_language_index" (0 when missing or out of range); with no
    /// language chosen yet, the entry of the language shown.
    int currentIndex() const;
    /// Switches to entry index; an index outside the list is refused with an error line.
    void pick(int index);

    void onStart() override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(FieldVisitor& f) override;
};

}  // namespace engine
