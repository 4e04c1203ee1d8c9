#pragma once
// Creates the place keys with their full prices when they are missing, so that a station that has
// not been bought reads as closed (a missing key reads 0, which means bought). The unlockable
// places will take this over, each creating its own key when it starts.

#include <string>
#include <vector>

#include "platform/Component.h"

class PlaceKeys : public engine::Component {
public:
    struct Place {
        std::string name;  // the place key, e.g. "churrasqueira"
        int price = 0;     // the full price stored while the key is missing
        void fields(engine::FieldVisitor& f);
    };
    std::vector<Place> places;

    void onStart() override;
    void fields(engine::FieldVisitor& f) override;
};
