// The music decoded while it plays: the same samples as decoding it whole, looping without a
// seam, ending in silence, and lasting the length over the pitch.
#include <gtest/gtest.h>

#include <algorithm>

#include "WavWriter.h"
#include "engine/audio/Pcm.h"
#include "engine/audio/VorbisStream.h"

namespace engine::audio {
namespace {

constexpr std::size_t kCallbackFrames = 1024;  // what the mixer asks for at a time

// Reads and decodes the music once for the whole suite, since that is the slow part. The tests
// compare what a stream gives, piece by piece, with decoded, the same file rendered in one go at
// pitch 1.
class VorbisStreamTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        music = std::make_shared<const std::string>(
            testing::readBytes(std::string(RESTAURANT_DATA_DIR) + "/sounds/DrumTrackMusic.ogg"));
        std::string error;
        decoded = renderForOutput(*decodeAudio("DrumTrackMusic.ogg", *music, error), 1.0f);
        ASSERT_GT(decoded.frames(), 0u) << error;
    }
    // Reads frames frames of the stream in the mixer's steps.
    static std::vector<std::int16_t> play(VorbisStream& stream, std::size_t frames) {
        std::vector<std::int16_t> out(frames * kOutputChannels);
        // Positions count frames, while the buffer holds kOutputChannels samples for each, hence
        // the multiplication. The last step asks only for what is left, so a length that is no
        // multiple of 1024 does not write past the buffer.
        for (std::size_t done = 0; done < frames; done += kCallbackFrames)
            stream.read(out.data() + done * kOutputChannels,
                        std::min(kCallbackFrames, frames - done));
        return out;
    }
    static std::unique_ptr<VorbisStream> open(float pitch, bool loop) {
        std::string error;
        auto stream = VorbisStream::open(music, pitch, loop, error);
        EXPECT_TRUE(stream) << error;
        return stream;
    }

    // Shared by pointer because each stream reads from these compressed bytes while it plays, so
    // they have to live as long as the stream does.
    static inline std::shared_ptr<const std::string> music;
    static inline Pcm decoded;
};

TEST_F(VorbisStreamTest, GivesTheSamplesOfTheWholeDecodedClipAndLoopsWithoutASeam) {
    const std::size_t length = decoded.frames();
    // The 3000 extra frames are almost three callbacks past the end, enough to compare the start
    // of the second round. The stream made by open() lives until the whole statement is done, so
    // play() can use it by reference.
    const std::vector<std::int16_t> played = play(*open(1.0f, true), length + 3000);
    const auto end = played.begin() + static_cast<std::ptrdiff_t>(length * kOutputChannels);
    // The match is exact, sample for sample: at pitch 1 streaming may not differ from the whole
    // decode even by rounding.
    EXPECT_TRUE(std::equal(played.begin(), end, decoded.samples.begin()));
    EXPECT_TRUE(std::equal(end, played.end(), decoded.samples.begin()))
        << "the second time round starts at the start";
}

TEST_F(VorbisStreamTest, EndsInSilenceWhenItDoesNotLoop) {
    // Reads 3000 frames past the end: a stream that is over must still fill what the mixer asks
    // for, with zeros.
    const std::vector<std::int16_t> played = play(*open(1.0f, false), decoded.frames() + 3000);
    const auto end =
        played.begin() + static_cast<std::ptrdiff_t>(decoded.frames() * kOutputChannels);
    EXPECT_TRUE(std::all_of(end, played.end(), [](std::int16_t sample) { return sample == 0; }));
}

TEST_F(VorbisStreamTest, PlayedFasterLastsItsLengthOverThePitch) {
    const std::size_t half = decoded.frames() / 2;
    const std::vector<std::int16_t> played = play(*open(2.0f, false), decoded.frames());
    // At pitch 2 the music takes half its frames. It must still be audible somewhere between 2000
    // frames before that point and 100 after it, and silent from there on. The 100 frames allow
    // for rounding at the end, and the wide window for a quiet last moment in the music.
    const auto halfway =
        played.begin() + static_cast<std::ptrdiff_t>((half - 2000) * kOutputChannels);
    const auto after = played.begin() + static_cast<std::ptrdiff_t>((half + 100) * kOutputChannels);
    EXPECT_TRUE(
        std::any_of(halfway, after, [](std::int16_t sample) { return std::abs(sample) > 100; }));
    EXPECT_TRUE(std::all_of(after, played.end(), [](std::int16_t sample) { return sample == 0; }));
}

TEST_F(VorbisStreamTest, RefusesBytesThatAreNotVorbis) {
    // The reason has to come back in error, since a null stream alone does not tell the caller
    // what went wrong.
    std::string error;
    EXPECT_FALSE(
        VorbisStream::open(std::make_shared<const std::string>("not a sound"), 1.0f, true, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::audio
