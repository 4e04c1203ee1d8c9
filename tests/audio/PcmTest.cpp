// Decoding files and rendering them into the output layout at a pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "WavWriter.h"
#include "engine/audio/Pcm.h"

namespace engine::audio {
namespace {

// One clip to render: its source rate, channel count and length in frames, and the pitch to play
// it at. The length expected after rendering is frames / rate / pitch, so 4410 frames at 44100 Hz
// and pitch 0.1 are 0.1 s of sound that must last 1 s.
struct RenderCase {
    int rate;
    int channels;
    std::size_t frames;
    float pitch;
};

class RenderForOutput : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderForOutput, GivesStereoAtTheOutputRateLastingTheLengthOverPitch) {
    auto folder = testing::freshFolder("render_for_output");
    const RenderCase& c = GetParam();
    testing::writeWav(folder / "clip.wav", c.rate, c.channels, c.frames);
    std::string error;
    auto source = decodeAudio("clip.wav", testing::readBytes(folder / "clip.wav"), error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->frames(), c.frames);

    Pcm sound = renderForOutput(*source, c.pitch);
    EXPECT_EQ(sound.rate, kOutputRate);
    EXPECT_EQ(sound.channels, kOutputChannels);
    double expected = static_cast<double>(c.frames) / c.rate / c.pitch;
    // The rendered length may be off by up to two source frames, which is 0.25 ms for the 8000 Hz
    // case, because the result is rounded to whole output frames.
    EXPECT_NEAR(sound.seconds(), expected, 2.0 / c.rate);
    // The end of the clip survives resampling: its last tenth still holds the square wave.
    auto tail = sound.samples.end() - static_cast<std::ptrdiff_t>(sound.samples.size() / 10);
    // writeWav alternates between 3000 and -3000, so a peak over 1000 leaves room for what
    // resampling does to the edges, while a tail cut off and padded with zeros would fail.
    EXPECT_GT(*std::max_element(tail, sound.samples.end()), 1000);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RenderForOutput,
                         ::testing::Values(RenderCase{44100, 2, 44100, 1.0f},
                                           RenderCase{22050, 1, 11025, 1.0f},
                                           RenderCase{48000, 1, 24000, 2.0f},
                                           RenderCase{44100, 1, 4410, 0.1f},
                                           RenderCase{8000, 2, 8000, 1.3f}));

TEST(DecodeAudio, ReadsEightBitAndFloatWav) {
    auto folder = testing::freshFolder("decode_formats");
    for (int bits : {8, 32}) {
        // The upper-case extension is part of the case: the format has to be recognised from
        // ".WAV" as well as from ".wav".
        auto path = folder / ("clip" + std::to_string(bits) + ".WAV");
        testing::writeWavFormat(path, bits, 16000, 1600);
        std::string error;
        auto pcm = decodeAudio(path.filename().string(), testing::readBytes(path), error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->frames(), 1600u) << bits;
        EXPECT_NEAR(pcm->seconds(), 0.1, 1e-9);
        // writeWavFormat swings a quarter of full scale in both formats, about 8192 once converted
        // to 16 bits, so 3000 fails if either is scaled far too low.
        EXPECT_GT(*std::max_element(pcm->samples.begin(), pcm->samples.end()), 3000) << bits;
    }
}

TEST(DecodeAudio, NamesTheFileAndTheCauseOfAFailure) {
    const std::pair<const char*, const char*> cases[] = {
        {"short.wav", "RIFF"}, {"noise.ogg", "noise"}, {"empty.ogg", ""}, {"song.mp3", "ID3"}};
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(decodeAudio(name, bytes, error)) << name;
        // Reading only the length has to refuse the same bytes as a full decode, so the two calls
        // agree on what counts as a sound.
        EXPECT_FALSE(readAudioLength(name, bytes, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

// A clip without frames is valid input: it renders to zero frames rather than failing, even though
// its rate differs from the output rate.
TEST(RenderForOutputEmpty, GivesAnEmptySoundForAnEmptyClip) {
    Pcm empty{22050, 1, {}};
    EXPECT_EQ(renderForOutput(empty, 1.0f).frames(), 0u);
}

}  // namespace
}  // namespace engine::audio
