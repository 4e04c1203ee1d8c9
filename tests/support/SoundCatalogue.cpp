/*
 * Builds two scene objects as JSON, a mixer and a manager naming it; "click" becomes a sound with
 * clip "click.ogg".
 */
#include "support/SoundCatalogue.h"

#include <string>

nlohmann::json soundCatalogue(std::initializer_list<const char*> names) {
    // Starts as an array so that no names gives [] rather than null.
    nlohmann::json sounds = nlohmann::json::array();
    for (const char* name : names)
        sounds.push_back({{"name", name}, {"clip", std::string(name) + ".ogg"}});
    return nlohmann::json::array(
        {{{"name", "Mixer"}, {"components", {{{"type", "AudioMixer"}}}}},
         {{"name", "AudioManager"},
          {"tag", "AudioManager"},
          {"components",
           {{{"type", "AudioManager"}, {"sounds", sounds}, {"soundMixer", "Mixer"}}}}}});
}
