// Every sound the game plays has a file in data/sounds that loads.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/files/DataFolder.h"

namespace engine::audio {
namespace {

struct GameSound {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// Effects are short; the two music loops are long enough not to repeat too often.
const GameSound kGameSounds[] = {
    {"AmbienceMusic", 60, 90},       {"DrumTrackMusic", 30, 60},     {"ATMSound", 0.1, 3},
    {"ArcadeSound", 0.1, 3},         {"MaquinaVendasSound", 0.1, 3}, {"BuyPackSound", 0.1, 3},
    {"DoorSound", 0.1, 3},           {"MaletaSound", 0.1, 3},        {"MoneyDropSound", 0.05, 1},
    {"MotoboyLeavingSound", 0.5, 4}, {"MotoboyHornSound", 0.1, 2},   {"PiaSound", 0.1, 2},
    {"SkinEquipSound", 0.1, 3},      {"PickFoodSound", 0.1, 1},      {"ServeFoodSound", 0.1, 2},
    {"PlaceOpenSound", 0.1, 2},      {"RefuseSound", 0.1, 1},
};

TEST(GameSounds, EveryNameHasAnOggFileThatLoadsWithAFittingLength) {
    Log log;
    log.setEchoToStderr(false);
    AudioDevice device(log, AudioOutput::Silent);
    device.open();
    const DataFolder files(RESTAURANT_DATA_DIR);
    for (const GameSound& sound : kGameSounds) {
        ClipId clip = device.loadClip(files, "sounds/" + std::string(sound.name) + ".ogg");
        ASSERT_NE(clip, ClipId{}) << log.recent().back().text;
        EXPECT_GE(device.clipSeconds(clip), sound.minSeconds) << sound.name;
        EXPECT_LE(device.clipSeconds(clip), sound.maxSeconds) << sound.name;
    }
    EXPECT_TRUE(log.recent().empty());
}

}  // namespace
}  // namespace engine::audio
