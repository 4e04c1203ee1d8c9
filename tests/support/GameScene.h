#pragma once
// Loads parts of the game's own restaurant scene into a test world, with every game component
// registered as the game registers them. Link the test with game_app.

#include <string>

#include "app/GameComponents.h"
#include "engine/world/SceneFile.h"
#include "support/TestWorld.h"

namespace testing_support {

/// The audio, player and interface parts, and the wardrobe's part that dresses the player, without
/// the dining room.
inline constexpr const char* kRestaurantShell =
    R"({"include": ["restaurant/audio.json", "restaurant/player.json", "restaurant/ui.json", "restaurant/wardrobe.json"]})";

/// Loads a scene text whose includes are the game's scene files, and runs its first frame.
inline void loadGameScene(TestWorld& t, const char* text = kRestaurantShell) {
    registerGameComponents(t.registry);
    t.world().loadSceneNow(engine::SceneFile::parse(text, "Restaurant", &t.files, "scenes/"));
    t.frames(1);
}

}  // namespace testing_support
