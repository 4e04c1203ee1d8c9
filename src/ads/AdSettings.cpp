/*
 * Looks up one text value in the settings file and reports a failure through the log and an empty
 * result.
 */
#include "ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "platform/FileService.h"
#include "platform/Log.h"
#include "platform/Services.h"

std::string adGameId(const engine::Services& services) {
    std::string error;
    const std::optional<std::string> text = services.files.read(kAdSettingsFile, error);
    // With exceptions off, malformed JSON becomes a discarded value, which is_object() turns down
    // before any key is looked up.
    const nlohmann::json settings = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (settings.is_object() && settings.contains("adGameId") && settings["adGameId"].is_string())
        return settings["adGameId"].get<std::string>();
    services.log.error(text ? std::string("Ads: no \"adGameId\" text in ") + kAdSettingsFile
                            : "Ads: " + error);
    return {};
}
