/*
 * Reads the advertising identifier from settings.json once for each data folder and keeps it in a
 * static map, so later calls reuse the stored string.
 */
#include "progression/AdSettings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Services.h"

const std::string& adGameId(const engine::Services& services) {
    static std::map<std::string, std::string> byFolder;
    auto [it, added] = byFolder.try_emplace(services.dataDir);
    if (!added) return it->second;
    const std::string path = services.dataDir + "/settings.json";
    std::ifstream in(path);
    // Parsing without exceptions turns an absent or malformed file into a non-object, which ends
    // in the error branch.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_object() && settings.contains("adGameId") && settings["adGameId"].is_string())
        it->second = settings["adGameId"].get<std::string>();
    else
        services.log.error("Ads: no \"adGameId\" text in " + path);
    return it->second;
}
