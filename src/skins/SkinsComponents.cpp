/*
 * Hands the skin and wardrobe component types to the registry one by one; a further type needs
 * both its include and its own add line here to be registered along with them.
 */
#include "skins/SkinsComponents.h"

#include "platform/ComponentRegistry.h"
#include "skins/AllSkinsEquipEquipped.h"
#include "skins/BuyEquipSkinScript.h"
#include "skins/GoBackGameplayScript.h"
#include "skins/GoToChangeSkin.h"
#include "skins/PlayerSkinUse.h"
#include "skins/SkinPreview.h"
#include "skins/WardrobeBalance.h"

void registerSkinsComponents(engine::ComponentRegistry& registry) {
    registry.add<PlayerSkinUse>();
    registry.add<GoToChangeSkin>();
    registry.add<GoBackGameplayScript>();
    registry.add<AllSkinsEquipEquipped>();
    registry.add<BuyEquipSkinScript>();
    registry.add<SkinPreview>();
    registry.add<WardrobeBalance>();
}
