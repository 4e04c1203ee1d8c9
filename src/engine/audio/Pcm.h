#pragma once
// Decoded sound samples and the conversions the audio device needs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

/// The one sample layout every voice plays: 16-bit signed stereo at kOutputRate.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;

/// Interleaved 16-bit samples at a given rate and channel count.
struct Pcm {
    int rate = kOutputRate;
    int channels = kOutputChannels;
    std::vector<std::int16_t> samples;
    std::size_t lengthOnlyFrames = 0;  // a clip known only by its length, without samples

    /// Number of sample frames (one sample per channel).
    std::size_t frames() const {
        if (samples.empty()) return lengthOnlyFrames;
        return channels > 0 ? samples.size() / channels : 0;
    }
    /// Length in seconds at the buffer's own rate.
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

/// True when the name ends in ".ogg" (any case): OGG Vorbis data, else WAV is expected.
bool isOggName(std::string_view name);

/// Decodes the OGG Vorbis (.ogg) or WAV (.wav) file `name` held in `bytes`, chosen by the
/// name's extension (any case). On failure gives nothing and sets error to a sentence naming
/// the file and the cause.
std::optional<Pcm> decodeAudio(std::string_view name, std::string_view bytes, std::string& error);

/// The clip's rate, channels and length without its samples (what a silent device needs).
std::optional<Pcm> readAudioLength(std::string_view name, std::string_view bytes,
                                   std::string& error);

/// The clip converted to the output layout, played pitch times faster (pitch > 0): the
/// result lasts source.seconds() / pitch and is shifted in pitch by the same factor.
Pcm renderForOutput(const Pcm& source, float pitch);

}  // namespace engine::audio
