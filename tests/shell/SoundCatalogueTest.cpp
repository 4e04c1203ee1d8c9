// The sound catalogue and the mute toggle, in a fixture scene with the game's real clips.

#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/StoredKeys.h"
#include "engine/audio/AudioDevice.h"
#include "engine/world/SceneFile.h"
#include "shell/GameVolume.h"
#include "support/TestWorld.h"

namespace {

// Plays the catalogue's sounds through the test world's audio device, whose clock moves only as
// far as a test advances it, so the end of a clip can be checked exactly. AudioManager builds its
// voices while the scene loads, whereas GameVolume applies the stored setting in the first frame;
// mute tests therefore run a frame before looking. The two components meet in the mixer, which
// both name in the scene.
const char* kSoundScene = R"({"objects": [
  {"name": "Mixer", "components": [{"type": "AudioMixer", "groups": ["Music", "Master"]}]},
  {"name": "Sounds", "tag": "AudioManager", "components": [{"type": "AudioManager", "soundMixer": "Mixer",
    "sounds": [{"name": "MoneyDropSound", "clip": "MoneyDropSound.ogg"},
               {"name": "DoorSound", "clip": "DoorSound.ogg"},
               {"name": "DoorSound", "clip": "PiaSound.ogg"},
               {"name": "AmbienceMusic", "clip": "AmbienceMusic.ogg", "loop": true, "volume": 0.6}]}]},
  {"name": "Settings", "components": [{"type": "GameVolume", "soundMixer": "Mixer", "imageCheck": "Tick"}]},
  {"name": "Tick"}
]})";

// Gives each test a new world but leaves the loading to the test, so that preferences can be
// stored first.
struct SoundCatalogue : ::testing::Test {
    // Runs no frame: the catalogue is usable right after loading, but the mute setting has not
    // been applied yet.
    void load() {
        t.registry.add<AudioManager>();
        t.registry.add<GameVolume>();
        t.world().loadSceneNow(engine::SceneFile::parse(kSoundScene, "Fixture"));
        catalogue = AudioManager::find(t.world());
        volume = t.world().find("Settings")->get<GameVolume>();
    }
    // index picks among entries that share a name, from 0. seen goes up only on a name match, so
    // for DoorSound index 1 means the entry with PiaSound.ogg. Gives false if there is no such
    // entry.
    bool playing(const char* name, int index = 0) {
        int seen = 0;
        for (auto& sound : catalogue->sounds)
            if (sound.name == name && seen++ == index) return sound.source->isPlaying();
        return false;
    }
    bool tickShown() { return t.world().findIncludingHidden("Tick")->activeSelf(); }

    testing_support::TestWorld t;
    AudioManager* catalogue = nullptr;
    GameVolume* volume = nullptr;
};

TEST_F(SoundCatalogue, BuildsOneVoicePerEntryWhenCreatedRoutedToTheMasterGroup) {
    load();
    ASSERT_NE(catalogue, nullptr);
    // Four entries make four voices; the two that share the name DoorSound get one each.
    EXPECT_EQ(t.audio.voiceCount(), 4u);
    // The mixer lists Music as 0 and Master as 1.
    EXPECT_EQ(catalogue->sounds[0].source->group, 1) << "the first group named Master";
    catalogue->Play("AmbienceMusic");
    EXPECT_TRUE(playing("AmbienceMusic"));
}

TEST_F(SoundCatalogue, AMissingNameWarnsOnPlayAndStopAndPlaysNothing) {
    load();
    catalogue->Play("Nope");
    catalogue->Stop("Nope");
    // One line comes from Play and one from Stop.
    EXPECT_EQ(std::count(t.lines.begin(), t.lines.end(), "Sound: Nope not found!"), 2);
}

TEST_F(SoundCatalogue, TheFirstOfTwoEntriesWithOneNameIsTheOneHeard) {
    load();
    catalogue->Play("DoorSound");
    EXPECT_TRUE(playing("DoorSound", 0));
    EXPECT_FALSE(playing("DoorSound", 1));
    catalogue->Stop("DoorSound");
    EXPECT_FALSE(playing("DoorSound", 0));
}

// Times the clip in parts of its own length, so the test holds for any clip longer than the guard
// below.
TEST_F(SoundCatalogue, PlayingAgainRestartsTheClipInsteadOfOverlapping) {
    load();
    const double length =
        t.audio.clipSeconds(t.audio.loadClip(t.files, "sounds/MoneyDropSound.ogg"));
    ASSERT_GT(length, 0.1);
    catalogue->Play("MoneyDropSound");
    // At 0.8 of the length the clip is still running when it is played again. Another 0.8 makes
    // 1.6 since the first play, so it can only still sound if it started over; 0.3 more makes 1.1
    // since the restart, and it is over.
    t.audio.advance(length * 0.8);
    catalogue->Play("MoneyDropSound");
    t.audio.advance(length * 0.8);
    EXPECT_TRUE(playing("MoneyDropSound")) << "the second play started the clip over";
    t.audio.advance(length * 0.3);
    EXPECT_FALSE(playing("MoneyDropSound"));
}

TEST_F(SoundCatalogue, StopAllSilencesMusicAndEffects) {
    load();
    catalogue->Play("AmbienceMusic");
    catalogue->Play("MoneyDropSound");
    catalogue->StopAllSound();
    EXPECT_FALSE(playing("AmbienceMusic"));
    EXPECT_FALSE(playing("MoneyDropSound"));
}

TEST_F(SoundCatalogue, AFreshInstallHasSoundOnAndTheToggleMutesThenRestores) {
    load();
    // The stored setting reaches the tick and the mixer in this first frame.
    t.frames(1);
    EXPECT_TRUE(tickShown());
    EXPECT_EQ(t.audio.masterVolumeDb(), 0.0f);
    volume->SetVolumeSound();
    // The fallback -1 separates a stored 0 from a missing key.
    EXPECT_EQ(t.prefs.getInt(keys::ToggleSound, -1), 0);
    EXPECT_FALSE(tickShown());
    EXPECT_EQ(t.audio.masterVolumeDb(), -80.0f);
    volume->SetVolumeSound();
    EXPECT_EQ(t.prefs.getInt(keys::ToggleSound), 1);
    EXPECT_TRUE(tickShown());
    EXPECT_EQ(t.audio.masterVolumeDb(), 0.0f);
}

TEST_F(SoundCatalogue, TheStoredSettingIsAppliedAtStartAndAnyValueButZeroCountsAsOn) {
    t.prefs.setInt(keys::ToggleSound, 0);
    load();
    t.frames(1);
    EXPECT_FALSE(tickShown());
    EXPECT_EQ(t.audio.masterVolumeDb(), -80.0f);

    // A second world is needed because the stored value has to be in place before the scene loads,
    // and the first world is already running.
    testing_support::TestWorld other;
    other.prefs.setInt(keys::ToggleSound, 5);
    other.registry.add<AudioManager>();
    other.registry.add<GameVolume>();
    other.world().loadSceneNow(engine::SceneFile::parse(kSoundScene, "Fixture"));
    other.frames(1);
    EXPECT_EQ(other.audio.masterVolumeDb(), 0.0f);
    // 5 counts as on, so the toggle goes to 0 and not back to 1.
    other.world().find("Settings")->get<GameVolume>()->SetVolumeSound();
    EXPECT_EQ(other.prefs.getInt(keys::ToggleSound), 0);
}

}  // namespace
