// The silent device: voices start, restart and end in game time, as a headless run sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "WavWriter.h"
#include "engine/audio/AudioDevice.h"
#include "engine/files/DataFolder.h"

namespace engine::audio {
namespace {

using testing::freshFolder;
using testing::writeWav;

// Opens a silent device and loads one clip of 11025 frames at 22050 Hz, which is 0.5 s. Time
// passes for the voices only through advance(), so the tests place each check just before or just
// after a known end without waiting.
class SilentDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        _log.setEchoToStderr(false);
        _folder = freshFolder("silent_device");
        writeWav(_folder / "half.wav", 22050, 1, 11025);  // 0.5 s
        _device.open();
        _halfSecond = _device.loadClip(DataFolder(_folder), "half.wav");
    }
    std::size_t count(LogLevel level) const {
        std::size_t n = 0;
        // The comparison adds 1 for a line of the wanted level and 0 for any other.
        for (const auto& line : _log.recent()) n += line.level == level;
        return n;
    }

    Log _log;
    // Declared after _log because it is built with a reference to it: the log has to be
    // constructed first and destroyed last.
    AudioDevice _device{_log, AudioOutput::Silent};
    std::filesystem::path _folder;
    ClipId _halfSecond;
};

TEST_F(SilentDevice, OpensSilentWithoutAWarningWhenForced) {
    EXPECT_TRUE(_device.isSilent());
    // SetUp has opened the device already. open() returns false whenever there is no sound card
    // behind it, which for a forced silent device is expected and so logs no warning.
    EXPECT_FALSE(_device.open());
    EXPECT_EQ(count(LogLevel::Warning), 0u);
    EXPECT_DOUBLE_EQ(_device.clipSeconds(_halfSecond), 0.5);
}

// A pitch and the time the 0.5 s clip then lasts, 0.5 / pitch: 0.25 s at pitch 2 and 5 s at pitch
// 0.1.
struct PitchCase {
    float pitch;
    double seconds;  // how long the voice sounds
};

class SilentDevicePitch : public SilentDevice, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(SilentDevicePitch, EndsANonLoopingVoiceAfterItsLengthOverPitch) {
    VoiceId voice = _device.createVoice(_halfSecond, 1.0f, GetParam().pitch, false);
    // Creating a voice does not start it; only play() does.
    EXPECT_FALSE(_device.isPlaying(voice));
    _device.play(voice);
    // The two steps stop at 95% and 105% of the expected time. At pitch 2 that is 0.2375 s, still
    // playing, and 0.2625 s, ended, so an error of more than 5% either way fails.
    _device.advance(GetParam().seconds * 0.95);
    EXPECT_TRUE(_device.isPlaying(voice));
    _device.advance(GetParam().seconds * 0.1);
    EXPECT_FALSE(_device.isPlaying(voice));
}

INSTANTIATE_TEST_SUITE_P(Pitches, SilentDevicePitch,
                         ::testing::Values(PitchCase{1.0f, 0.5}, PitchCase{2.0f, 0.25},
                                           PitchCase{0.5f, 1.0}, PitchCase{0.1f, 5.0},
                                           PitchCase{3.0f, 0.5 / 3}));

TEST_F(SilentDevice, PlayRestartsAPlayingVoiceInsteadOfOverlapping) {
    VoiceId voice = _device.createVoice(_halfSecond, 1.0f, 1.0f, false);
    _device.play(voice);
    _device.advance(0.4);
    _device.play(voice);
    // 0.8 s have passed since the first play, more than the clip's 0.5 s, so the voice can only be
    // playing if the second play() went back to the start. The last step brings the second run to
    // 0.55 s and ends it.
    _device.advance(0.4);
    EXPECT_TRUE(_device.isPlaying(voice)) << "the second play starts the clip over";
    _device.advance(0.15);
    EXPECT_FALSE(_device.isPlaying(voice));
}

TEST_F(SilentDevice, KeepsALoopingVoicePlayingUntilStopped) {
    VoiceId voice = _device.createVoice(_halfSecond, 0.5f, 1.0f, true);
    _device.play(voice);
    // 600 frames of 1/60 s are 10 s, or twenty rounds of the clip.
    for (int frame = 0; frame < 600; ++frame) _device.advance(1.0 / 60);
    EXPECT_TRUE(_device.isPlaying(voice));
    _device.stop(voice);
    EXPECT_FALSE(_device.isPlaying(voice));
    // Stopping a voice that is already stopped changes nothing, and the voice can still be played
    // afterwards.
    _device.stop(voice);
    EXPECT_FALSE(_device.isPlaying(voice));
    _device.play(voice);
    EXPECT_TRUE(_device.isPlaying(voice));
}

TEST_F(SilentDevice, AHeldVoiceWaitsWhereItIsAndEndsOnTimeOnceLetGo) {
    VoiceId voice = _device.createVoice(_halfSecond, 1.0f, 1.0f, false);
    _device.play(voice);
    _device.advance(0.4);
    _device.hold(true);
    // Time spent on hold must not count. The voice has used 0.4 s before it, so it reaches 0.45 s
    // after the next step and 0.55 s after the last, past its 0.5 s.
    _device.advance(30.0);
    EXPECT_TRUE(_device.isPlaying(voice));
    _device.hold(false);
    _device.advance(0.05);
    EXPECT_TRUE(_device.isPlaying(voice));
    _device.advance(0.1);
    EXPECT_FALSE(_device.isPlaying(voice));
}

// The position and the pitch belong to the voice, not to the clip: stopping one leaves the other
// running, and the fast one ends by itself after 0.25 s.
TEST_F(SilentDevice, VoicesOfOneClipPlayIndependently) {
    VoiceId slow = _device.createVoice(_halfSecond, 1.0f, 1.0f, false);
    VoiceId fast = _device.createVoice(_halfSecond, 1.0f, 2.0f, false);
    _device.play(slow);
    _device.play(fast);
    _device.stop(slow);
    EXPECT_FALSE(_device.isPlaying(slow));
    EXPECT_TRUE(_device.isPlaying(fast));
    _device.advance(0.3);
    EXPECT_FALSE(_device.isPlaying(fast));
}

TEST_F(SilentDevice, AMissingOrUndecodableClipLogsAnErrorAndGivesAVoiceThatPlaysNothing) {
    std::ofstream(_folder / "broken.ogg") << "this is not a sound";
    std::ofstream(_folder / "notes.txt") << "nor is this";
    // The names cover a missing file of each supported type, bytes that do not decode, and an
    // extension that is not a sound. Each failed load has to add exactly one error that names the
    // file.
    for (const char* name : {"missing.ogg", "broken.ogg", "notes.txt", "missing.wav"}) {
        std::size_t errorsBefore = count(LogLevel::Error);
        ClipId clip = _device.loadClip(DataFolder(_folder), name);
        EXPECT_EQ(clip, ClipId{}) << name;
        EXPECT_EQ(count(LogLevel::Error), errorsBefore + 1) << name;
        EXPECT_NE(_log.recent().back().text.find(name), std::string::npos) << name;

        // Callers need not check the clip: a voice made from an empty ClipId can be created and
        // played, but it never counts as playing, even when it loops.
        VoiceId voice = _device.createVoice(clip, 1.0f, 1.0f, true);
        _device.play(voice);
        EXPECT_FALSE(_device.isPlaying(voice)) << name;
    }
}

TEST_F(SilentDevice, LoadsAPathOnceAndGivesTheSameClipAgain) {
    // The path is what identifies the clip, so a second DataFolder object for the same folder
    // still gives the first id.
    EXPECT_EQ(_device.loadClip(DataFolder(_folder), "half.wav"), _halfSecond);
}

TEST_F(SilentDevice, ClampsOutOfRangeVoiceSettingsWithAWarning) {
    VoiceId tooFast = _device.createVoice(_halfSecond, 2.0f, 10.0f, false);
    // Volume 2 and pitch 10 are both out of range, and each gives its own warning.
    EXPECT_EQ(count(LogLevel::Warning), 2u);
    _device.play(tooFast);
    // At the maximum pitch of 3 the clip lasts about 0.167 s. The steps reach 0.158 s and 0.175 s;
    // an unclamped pitch of 10 would have ended it at 0.05 s.
    _device.advance(0.5 / 3 * 0.95);
    EXPECT_TRUE(_device.isPlaying(tooFast)) << "pitch 10 plays as the maximum, 3";
    _device.advance(0.5 / 3 * 0.1);
    EXPECT_FALSE(_device.isPlaying(tooFast));
}

TEST_F(SilentDevice, RefusesAReleasedVoiceAndReusesItsChannel) {
    VoiceId first = _device.createVoice(_halfSecond, 1.0f, 1.0f, true);
    _device.play(first);
    _device.releaseVoice(first);
    VoiceId second = _device.createVoice(_halfSecond, 1.0f, 1.0f, false);
    // The index is reused, so it cannot tell the two voices apart by itself; the old id must still
    // be refused below although the new voice has the same index.
    EXPECT_EQ(second.index, first.index);
    EXPECT_EQ(_device.voiceCount(), 1u);
    EXPECT_FALSE(_device.isPlaying(second))
        << "the new voice does not inherit the old one's playback";

    std::size_t warningsBefore = count(LogLevel::Warning);
    _device.play(first);
    EXPECT_FALSE(_device.isPlaying(first));
    EXPECT_FALSE(_device.isPlaying(second));
    EXPECT_FALSE(_device.isPlaying(VoiceId{}));
    // The three warnings come from play(first), isPlaying(first) and isPlaying on an empty id.
    // Asking about second is valid and adds none.
    EXPECT_EQ(count(LogLevel::Warning), warningsBefore + 3);
}

// A volume passed in, the value the device keeps after limiting it to -80..0 dB, and the linear
// gain. The gain is 10^(db / 20), so -20 dB gives 0.1, except that -80 dB and below give exactly 0
// and anything above 0 dB gives 1.
struct DbCase {
    float db;
    float storedDb;
    float gain;
};

class MasterVolume : public ::testing::TestWithParam<DbCase> {};

TEST_P(MasterVolume, MapsDecibelsToLinearGainWithMinus80AsSilence) {
    Log log;
    log.setEchoToStderr(false);
    AudioDevice device(log, AudioOutput::Silent);
    device.setMasterVolumeDb(GetParam().db);
    EXPECT_FLOAT_EQ(device.masterVolumeDb(), GetParam().storedDb);
    // The tolerance has to stay well below 1e-4, or the -79.9 dB case could not be told from
    // silence.
    EXPECT_NEAR(AudioDevice::gainFromDb(GetParam().db), GetParam().gain, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Decibels, MasterVolume,
    ::testing::Values(DbCase{0.0f, 0.0f, 1.0f}, DbCase{-80.0f, -80.0f, 0.0f},
                      DbCase{-120.0f, -80.0f, 0.0f},
                      DbCase{-std::numeric_limits<float>::infinity(), -80.0f, 0.0f},
                      DbCase{-79.9f, -79.9f, 1.0116e-4f}, DbCase{-20.0f, -20.0f, 0.1f},
                      DbCase{-6.0206f, -6.0206f, 0.5f}, DbCase{12.0f, 0.0f, 1.0f}));

TEST(MasterVolumeDb, StartsAtFullAndRefusesNaNWithAWarning) {
    Log log;
    log.setEchoToStderr(false);
    AudioDevice device(log, AudioOutput::Silent);
    EXPECT_FLOAT_EQ(device.masterVolumeDb(), 0.0f);
    device.setMasterVolumeDb(-80.0f);
    // NaN compares false with both limits, so limiting the range would not catch it. It has to be
    // refused separately, leaving the earlier -80 dB in place. The single log line also shows that
    // setting -80 dB gives no warning.
    device.setMasterVolumeDb(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(device.masterVolumeDb(), -80.0f);
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_EQ(log.recent()[0].level, LogLevel::Warning);
}

}  // namespace
}  // namespace engine::audio
