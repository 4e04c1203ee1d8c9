#pragma once
// Which skin the player wears, as every part of the wardrobe reads it. "SkinSelected" is written by
// the wardrobe, and later by the calendar and the offers; a number the game has no skin for
// (a newer game's skin, a hand-edited store) is worn as skin 0 rather than indexing past the skins.

#include <cstddef>

#include "platform/Preferences.h"

namespace skins {

/// "SkinSelected" when it names one of `count` skins, else 0 (the default skin, always owned).
/// The stored value is left as it is.
int equippedSkin(const engine::Preferences& prefs, std::size_t count);

/// "HasSkin" + number reads exactly 1.
bool owned(const engine::Preferences& prefs, int number);

}  // namespace skins
