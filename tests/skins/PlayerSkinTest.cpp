// The skin the player wears in the restaurant: put on when the player is created, from the stored
// selection, and replaced after a wardrobe visit where the old model stood.

#include <cmath>

#include "SkinsFixture.h"
#include "core/StoredKeys.h"
#include "platform/Animation.h"
#include "platform/Render.h"
#include "player/UpDownMovement.h"
#include "skins/PlayerSkinUse.h"
#include "support/GameScene.h"

using namespace skins_fixture;

namespace {

// Loads the restaurant with a chosen skin selection and checks the model under the player,
// together with the movement script that animates it. The selection is stored before start(),
// because the skin is put on while the player is being created; a later change needs changeSkin()
// and one more frame. Skin and movement share state: the movement holds the worn model's Animator,
// the facing angle and the flag that lets the player walk.
struct PlayerSkin : ::testing::Test {
    // May be called again in one test; each call loads the scene anew and points the three members
    // at the new objects, so pointers from before are out of date.
    void start() {
        prepare(t);
        testing_support::loadGameScene(t);
        player = t.world().find("Player");
        skin = player->get<PlayerSkinUse>();
        movement = player->get<UpDownMovement>();
    }
    // Names the skin by the mesh model on its Body child, which must exist.
    std::string worn() {
        return skin->skinUsing->findChild("Body")->get<engine::MeshView>()->model;
    }

    testing_support::TestWorld t;
    engine::SceneObject* player = nullptr;
    PlayerSkinUse* skin = nullptr;
    UpDownMovement* movement = nullptr;
};

TEST_F(PlayerSkin, TheStoredSkinIsWornFromTheFirstFrameAndWalksWithThePlayer) {
    t.prefs.setInt(keys::SkinSelected, 5);
    start();
    ASSERT_TRUE(skin->skinUsing);
    EXPECT_EQ(worn(), "skin_5");
    EXPECT_EQ(skin->skinUsing->parent(), player);
    EXPECT_NEAR(skin->skinUsing->localPosition().y, PlayerSkinUse::kLift, 1e-6f);
    // The movement must drive the Animator of the worn model, or the walk below would not show on
    // it.
    ASSERT_EQ(movement->_playerAnim.get(), skin->skinUsing->get<engine::Animator>());

    t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({1, 0});
    t.frames(2);
    EXPECT_TRUE(movement->_playerAnim->getBool("Walk"));
}

TEST_F(PlayerSkin, ASelectionMissingOrWithoutASkinWearsSkinZero) {
    struct Case {
        const char* what;
        int stored;  // -1000: missing
        int kept;
    };
    for (const Case c :
         {Case{"missing", -1000, 0}, Case{"too high", 12, 12}, Case{"negative", -3, -3}}) {
        SCOPED_TRACE(c.what);
        // The cases share one world, so what the last one stored has to go first.
        t.prefs.deleteAll();
        if (c.stored != -1000) t.prefs.setInt(keys::SkinSelected, c.stored);
        start();
        EXPECT_EQ(worn(), "skin_0");
        EXPECT_EQ(t.prefs.getInt(keys::SkinSelected, -1000), c.kept)
            << "a missing selection is created, a bad one kept";
    }
}

TEST_F(PlayerSkin, AChangeReplacesTheModelWhereItStoodFacingTheSameWayAndFreesThePlayer) {
    start();
    t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({1, 0});  // turns to face +x
    t.frames(10);
    t.world().find("HUD/Joystick")->get<engine::Joystick>()->setInput({0, 0});
    // Locks the player as a starting state, so that the check at the end proves changeSkin() gives
    // movement back.
    movement->canMove = false;
    // A reference that tests false once its object is gone, which a plain pointer could not show.
    const engine::ObjectRef before = skin->skinUsing;
    // Copied now, since the old model no longer exists when the positions are compared.
    const glm::vec3 at = before->position();

    t.prefs.setInt(keys::SkinSelected, 3);
    skin->changeSkin();
    t.frames(1);
    EXPECT_FALSE(before) << "the old model is gone";
    EXPECT_EQ(worn(), "skin_3");
    EXPECT_EQ(skin->skinUsing->parent(), player);
    EXPECT_NEAR(glm::distance(skin->skinUsing->position(), at), 0.0f, 1e-4f);
    // Facing +x is a yaw of 90 degrees; the new model and the movement's own angle must both keep
    // it.
    EXPECT_NEAR(skin->skinUsing->yaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(movement->angleY, 90.0f, 1e-3f);
    EXPECT_TRUE(movement->canMove);
    EXPECT_EQ(movement->_playerAnim.get(), skin->skinUsing->get<engine::Animator>());
}

}  // namespace
