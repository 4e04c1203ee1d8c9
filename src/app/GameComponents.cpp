#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "app/GamePoses.h"
#include "core/CoreComponents.h"
#include "dining/DiningComponents.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/text/TextComponents.h"
#include "engine/world/EngineComponents.h"
#include "platform/ComponentRegistry.h"
#include "player/PlayerComponents.h"
#include "progression/ProgressionComponents.h"
#include "rewards/RewardsComponents.h"
#include "shell/ShellComponents.h"
#include "skins/SkinsComponents.h"
#include "staff/StaffComponents.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerGamePoses();  // how the components' animators move in a window
    engine::registerEngineComponents(registry);
    engine::registerTextComponents(registry);  // localised texts
    registry.add<engine::TestAdScreen>();

    // Each layer's own, from the bottom up.
    registerCoreComponents(registry);
    registerPlayerComponents(registry);
    registerShellComponents(registry);
    registerDiningComponents(registry);
    registerStaffComponents(registry);
    registerAdsComponents(registry);
    registerProgressionComponents(registry);
    registerSkinsComponents(registry);
    registerRewardsComponents(registry);
}
