/*
 * Reads the skin choice and ownership from the stored preferences.
 */
#include "skins/SkinSelection.h"

#include "core/StoredKeys.h"

namespace skins {

int equippedSkin(const engine::Preferences& prefs, std::size_t count) {
    const int selected = prefs.getInt(keys::SkinSelected, 0);
    // With 6 skins a stored 5 stays 5, while 6 or -1 gives 0; a count of 0 also gives 0, so
    // callers check for an empty list.
    return selected >= 0 && static_cast<std::size_t>(selected) < count ? selected : 0;
}

bool owned(const engine::Preferences& prefs, int number) {
    return prefs.getInt(keys::withSuffix(keys::HasSkinPrefix, number), 0) == 1;
}

}  // namespace skins
