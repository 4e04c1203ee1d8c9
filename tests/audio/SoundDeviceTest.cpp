// The device with a sound card. SDL's "dummy" driver stands in for a card so the mixer path
// runs on any machine; a driver name that does not exist stands for a machine without sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "WavWriter.h"
#include "engine/audio/AudioDevice.h"
#include "engine/files/DataFolder.h"

namespace engine::audio {
namespace {

// Holds the log and a 2 s clip but no device: SDL reads SDL_AUDIODRIVER when its audio starts, so
// each test sets the variable first and then creates and opens its own device.
class SoundDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        _log.setEchoToStderr(false);
        _folder = testing::freshFolder("sound_device");
        testing::writeWav(_folder / "two.wav", 44100, 2, 88200);  // 2 s
    }
    // The environment belongs to the whole process, so the driver chosen by one test must not
    // reach the next.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    std::size_t warnings() const {
        std::size_t n = 0;
        for (const auto& line : _log.recent()) n += line.level == LogLevel::Warning;
        return n;
    }

    Log _log;
    std::filesystem::path _folder;
};

TEST_F(SoundDevice, WithoutASoundCardRunsSilentAfterOneWarningAndStillKeepsTime) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioDevice device(_log);
    EXPECT_FALSE(device.open());
    // A second attempt fails as well but does not repeat the warning, so a caller may try again
    // without filling the log.
    EXPECT_FALSE(device.open());
    EXPECT_TRUE(device.isSilent());
    EXPECT_EQ(warnings(), 1u);

    VoiceId voice =
        device.createVoice(device.loadClip(DataFolder(_folder), "two.wav"), 1.0f, 1.0f, false);
    device.play(voice);
    // Without a card advance() moves the voices on. The clip is 88200 frames at 44100 Hz, 2 s, so
    // it still plays at 1.9 s and has ended at 2.1 s.
    device.advance(1.9);
    EXPECT_TRUE(device.isPlaying(voice));
    device.advance(0.2);
    EXPECT_FALSE(device.isPlaying(voice));
    EXPECT_EQ(warnings(), 1u);
}

TEST_F(SoundDevice, PlaysRestartsAndStopsVoicesThroughTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice device(_log);
    ASSERT_TRUE(device.open()) << (_log.recent().empty() ? "" : _log.recent().back().text);
    EXPECT_FALSE(device.isSilent());

    ClipId clip = device.loadClip(DataFolder(_folder), "two.wav");
    std::vector<VoiceId> voices;
    // The pitch rises from 1.00 to 1.39 and the odd voices loop. The shortest one that does not
    // loop, at pitch 1.38, lasts about 1.45 s of real time, long enough to be still playing when
    // all 40 are checked.
    for (int i = 0; i < 40; ++i)
        voices.push_back(device.createVoice(clip, 0.5f, 1.0f + i * 0.01f, i % 2));
    for (VoiceId voice : voices) device.play(voice);
    for (VoiceId voice : voices)
        EXPECT_TRUE(device.isPlaying(voice)) << "more voices than the first channels";

    device.play(voices[0]);
    EXPECT_TRUE(device.isPlaying(voices[0]));
    device.setMasterVolumeDb(-80.0f);
    EXPECT_TRUE(device.isPlaying(voices[0])) << "a muted voice still plays";
    device.stop(voices[0]);
    EXPECT_FALSE(device.isPlaying(voices[0]));
    EXPECT_TRUE(device.isPlaying(voices[1]));
    device.releaseVoice(voices[1]);
    // The released voice was looping and still playing. A voice created after it must start out
    // stopped, whatever its channel was doing before.
    VoiceId reused = device.createVoice(clip, 1.0f, 1.0f, false);
    EXPECT_FALSE(device.isPlaying(reused));

    // A voice without a clip plays nothing and is not a misuse, so it adds no warning, unlike a
    // released or empty voice id.
    VoiceId empty = device.createVoice(ClipId{}, 1.0f, 1.0f, false);
    device.play(empty);
    EXPECT_FALSE(device.isPlaying(empty));
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(SoundDevice, StreamsTheMusicOnTheAudioThreadAndHandsItsChannelBackClean) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice device(_log);
    ASSERT_TRUE(device.open());
    ClipId music = device.loadClip(DataFolder(RESTAURANT_DATA_DIR), "sounds/AmbienceMusic.ogg");
    // Makes sure the test covers streaming: clips from this length on are decoded while they play,
    // and a shorter file would never reach that path.
    ASSERT_GE(device.clipSeconds(music), AudioDevice::kStreamFromSeconds);
    VoiceId looping = device.createVoice(music, 0.5f, 1.0f, true);
    VoiceId faster = device.createVoice(music, 0.5f, 1.5f, false);
    device.play(looping);
    device.play(faster);
    // With a driver open the sound runs in real time on SDL's own thread, so the test has to wait
    // instead of calling advance().
    std::this_thread::sleep_for(
        std::chrono::milliseconds(200));  // the audio thread decodes meanwhile
    EXPECT_TRUE(device.isPlaying(looping));
    EXPECT_TRUE(device.isPlaying(faster));
    device.play(faster);  // restarts on a new decoder
    device.stop(looping);
    EXPECT_FALSE(device.isPlaying(looping));

    // The stopped voice's channel goes to a short clip: no decoder is left on it.
    device.releaseVoice(looping);
    // The effect loops, so its 2 s length cannot end it. If it is not playing after the wait,
    // something left on the channel stopped it.
    VoiceId effect =
        device.createVoice(device.loadClip(DataFolder(_folder), "two.wav"), 1.0f, 1.0f, true);
    device.play(effect);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(device.isPlaying(effect));
    // The audio thread has been running all along, so an empty log also covers errors reported
    // while the music was decoded.
    EXPECT_TRUE(_log.recent().empty()) << _log.recent().back().text;
}

TEST_F(SoundDevice, HoldsTheMusicWithoutEndingItAndLetsItGoOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice device(_log);
    ASSERT_TRUE(device.open());
    ClipId music = device.loadClip(DataFolder(RESTAURANT_DATA_DIR), "sounds/AmbienceMusic.ogg");
    VoiceId looping = device.createVoice(music, 0.5f, 1.0f, true);
    VoiceId effect =
        device.createVoice(device.loadClip(DataFolder(_folder), "two.wav"), 1.0f, 1.0f, false);
    device.play(looping);
    device.hold(true);
    // hold(true) pauses the voices playing at that moment rather than the whole output, so one
    // started later is heard. A held voice still counts as playing, which keeps callers from
    // taking a pause for the end of the music.
    device.play(effect);  // started while held, it sounds
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(device.isHeld());
    EXPECT_TRUE(device.isPlaying(looping));
    EXPECT_TRUE(device.isPlaying(effect));
    device.hold(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(device.isPlaying(looping));
    EXPECT_TRUE(_log.recent().empty()) << _log.recent().back().text;
}

TEST_F(SoundDevice, CanBeOpenedAgainAfterAnEarlierDeviceClosed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The device goes out of scope at the end of each round, so its destructor has to shut the
    // audio down far enough for the second round to open it again.
    for (int round = 0; round < 2; ++round) {
        AudioDevice device(_log);
        EXPECT_TRUE(device.open()) << "round " << round;
    }
}

}  // namespace
}  // namespace engine::audio
