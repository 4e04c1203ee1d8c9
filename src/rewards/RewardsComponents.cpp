/*
 * Adds the rewards' component types to the registry handed in, one add per type.
 */
#include "rewards/RewardsComponents.h"

#include "platform/ComponentRegistry.h"
#include "rewards/BuyPacksScript.h"
#include "rewards/CaixaEletronicoScript.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/MiniGamesScript.h"
#include "rewards/MobileNotificationManager.h"
#include "rewards/MoneySuitcaseScript.h"
#include "rewards/OpenSuitcaseScript.h"

// A new component of this folder needs its include above and a line here before a scene file can
// name it.
void registerRewardsComponents(engine::ComponentRegistry& registry) {
    registry.add<MiniGamesScript>();
    registry.add<CaixaEletronicoScript>();
    registry.add<MoneySuitcaseScript>();
    registry.add<OpenSuitcaseScript>();
    registry.add<MobileNotificationManager>();
    registry.add<DailyRewardManager>();
    registry.add<BuyPacksScript>();
}
