#pragma once
// A fixture's sound catalogue: the mixer and the "AudioManager" with one clip per sound name.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

inline nlohmann::json soundCatalogue(std::initializer_list<const char*> names) {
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
