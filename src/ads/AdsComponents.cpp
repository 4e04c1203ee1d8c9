/*
 * Adds the AdsManager component type to the registry it is handed.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"
#include "platform/ComponentRegistry.h"

void registerAdsComponents(engine::ComponentRegistry& registry) { registry.add<AdsManager>(); }
