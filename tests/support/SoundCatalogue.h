#pragma once
// A fixture's sound catalogue: the mixer and the "AudioManager" with one clip per sound name.

#include <initializer_list>
#include <nlohmann/json.hpp>

nlohmann::json soundCatalogue(std::initializer_list<const char*> names);
