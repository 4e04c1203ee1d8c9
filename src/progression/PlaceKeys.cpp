/*
 * Tests for the key's presence, not its value, so an amount already stored, even the 0 of a bought
 * place, survives each start.
 */
#include "progression/PlaceKeys.h"

#include "platform/Fields.h"
#include "platform/Preferences.h"

void PlaceKeys::Place::fields(engine::FieldVisitor& f) {
    f("name", name);
    f("price", price);
}

void PlaceKeys::fields(engine::FieldVisitor& f) { f("places", places); }

void PlaceKeys::onStart() {
    for (const Place& place : places)
        if (!prefs().hasKey(place.name)) prefs().setInt(place.name, place.price);
}
