// The wardrobe scene as shipped: an entry for every skin number the game can store, each with a
// model the player can wear, and the bot's idea of the cheapest skin in step with the prices.

#include <algorithm>
#include <climits>
#include <set>

#include "SkinsFixture.h"
#include "app/GameComponents.h"
#include "app/bot/WardrobeTrip.h"
#include "engine/world/SceneFile.h"
#include "skins/AllSkinsEquipEquipped.h"
#include "skins/BuyEquipSkinScript.h"
#include "skins/PlayerSkinUse.h"

using namespace skins_fixture;

namespace {

TEST(WardrobeScene, EverySkinFromZeroToElevenHasAnEntryAModelAndAPicture) {
    testing_support::TestWorld t;
    prepare(t);
    registerGameComponents(t.registry);  // the restaurant names every layer's components
    t.world().loadSceneNow(
        engine::SceneFile::read(t.files, "scenes/Restaurant.json", "Restaurant"));
    t.world().loadScene("Wardrobe", engine::LoadMode::Additive);
    t.frames(2);
    auto& list = *t.world().find("SkinList")->get<AllSkinsEquipEquipped>();
    const auto& models = t.world().find("Player")->get<PlayerSkinUse>()->_skinsPrefabs;
    ASSERT_GE(list._textsSkins.size(), 12u);
    EXPECT_EQ(list._textsPrices.size(), list._textsSkins.size());
    EXPECT_EQ(list._buyEquipSkins.size(), list._textsSkins.size());
    EXPECT_EQ(models.size(), list._textsSkins.size());

    std::set<std::string> pictures;
    int cheapest = INT_MAX;
    for (std::size_t n = 0; n < list._buyEquipSkins.size(); ++n) {
        const BuyEquipSkinScript& entry = *list._buyEquipSkins[n];
        EXPECT_EQ(entry._numberSkin, static_cast<int>(n));
        EXPECT_TRUE(models[n]) << n;
        pictures.insert(entry.sceneObject().findChild("Picture")->get<engine::Image>()->picture);
        if (!entry.adSkin && n > 0) cheapest = std::min(cheapest, entry._priceSkin);
    }
    EXPECT_EQ(pictures.size(), list._buyEquipSkins.size()) << "each entry its own picture";
    EXPECT_EQ(cheapest, WardrobeTrip::kCheapestSkin);
}

}  // namespace
