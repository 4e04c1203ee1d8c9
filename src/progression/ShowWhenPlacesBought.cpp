#include "progression/ShowWhenPlacesBought.h"

#include <algorithm>

#include "platform/Preferences.h"
#include "platform/SceneObject.h"

void ShowWhenPlacesBought::showIfBought() {
    if (_shown || !_toShow) return;
    // A place's key is written when the place is created: a missing key is not bought yet.
    const bool allBought = std::all_of(_placeKeys.begin(), _placeKeys.end(), [&](const auto& key) {
        return prefs().hasKey(key) && prefs().getInt(key) == 0;
    });
    if (!allBought) return;
    _shown = true;
    _toShow->setActive(true);
}

void ShowWhenPlacesBought::fields(engine::FieldVisitor& f) {
    f("_placeKeys", _placeKeys);
    f("_toShow", _toShow);
}
