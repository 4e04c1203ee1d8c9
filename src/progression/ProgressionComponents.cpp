/*
 * Adds the progression's component types to the registry it is given, so that scene files can name
 * them; a type added to the progression needs its own line here to be registered by this function.
 */
#include "progression/ProgressionComponents.h"

#include "platform/ComponentRegistry.h"
#include "progression/AdQuestionScript.h"
#include "progression/AwayEarnings.h"
#include "progression/DesbloquearLugares.h"
#include "progression/DoubleMoneyScript.h"
#include "progression/EscritorioScript.h"
#include "progression/NextPurchaseMission.h"
#include "progression/ShowWhenPlacesBought.h"

void registerProgressionComponents(engine::ComponentRegistry& registry) {
    registry.add<DesbloquearLugares>();
    registry.add<NextPurchaseMission>();
    registry.add<ShowWhenPlacesBought>();
    registry.add<AdQuestionScript>();
    registry.add<DoubleMoneyScript>();
    registry.add<AwayEarnings>();
    registry.add<EscritorioScript>();
}
