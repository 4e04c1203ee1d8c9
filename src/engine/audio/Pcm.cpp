/*
 * Turns OGG and WAV bytes into 16-bit samples, or into a length alone, and renders either for the
 * output. Decoding keeps the file's own rate and channels; renderForOutput changes both later and
 * applies the pitch. WAV files and rendering share convert(), while OGG samples come from
 * stb_vorbis already in 16 bits. Decoders report failure as nullopt with the reason in error. A
 * sound with no samples counts as length-only, and rendering it just scales that length.
 */
#include "engine/audio/Pcm.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio {
namespace {

// Whether name ends in the lower-case extension, in any case.
bool hasExtension(std::string_view name, std::string_view extension) {
    // The size test comes first because stepping back from the end of a shorter name would leave
    // the string.
    return name.size() >= extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char wanted, char c) {
                          // std::tolower is undefined for negative values, which a plain char can
                          // hold for non-ASCII bytes.
                          return wanted == std::tolower(static_cast<unsigned char>(c));
                      });
}

// Runs raw samples of any SDL format through an SDL audio stream into 16-bit samples.
// SDL 2.26 keeps the resampler's last filter window back even after a flush, so silence is
// appended and the output is cut to the exact converted length.
Pcm convert(const void* data, std::size_t bytes, SDL_AudioFormat format, int channels, int inRate,
            int outChannels, int outRate) {
    Pcm out{outRate, outChannels, {}};
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes. The division below then drops an incomplete
    // last frame.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    std::size_t inFrames = bytes / bytesPerFrame;
    if (inFrames == 0) return out;

    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), inRate, AUDIO_S16SYS,
                           static_cast<Uint8>(outChannels), outRate),
        &SDL_FreeAudioStream);
    if (!stream) return out;
    SDL_AudioStreamPut(stream.get(), data, static_cast<int>(inFrames * bytesPerFrame));
    // 8192 frames of silence in the input format. Unsigned 8-bit samples rest at 0x80, where the
    // other formats rest at 0.
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(8192) * bytesPerFrame,
                                   format == AUDIO_U8 ? 0x80 : 0);
    SDL_AudioStreamPut(stream.get(), tail.data(), static_cast<int>(tail.size()));
    SDL_AudioStreamFlush(stream.get());

    // Frames scale with the rates: 1000 frames at 22050 Hz become 2000 at 44100 Hz. The silence is
    // left out of the count, so it is never part of the result.
    auto wanted =
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * outRate / inRate));
    out.samples.resize(wanted * outChannels);
    std::size_t got = 0;
    std::size_t wantedBytes = out.samples.size() * sizeof(std::int16_t);
    // One call may return less than was asked for, so it reads on until the buffer is full or the
    // stream gives nothing more.
    while (got < wantedBytes) {
        int n = SDL_AudioStreamGet(stream.get(),
                                   reinterpret_cast<std::uint8_t*>(out.samples.data()) + got,
                                   static_cast<int>(wantedBytes - got));
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // If the stream ran short, the unfilled end is cut off, down to a whole number of frames.
    out.samples.resize(got / sizeof(std::int16_t) / outChannels * outChannels);
    return out;
}

std::optional<Pcm> decodeOgg(std::string_view name, std::string_view bytes, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        error = "cannot decode " + std::string(name) + " as OGG Vorbis";
        return std::nullopt;
    }
    // The decoder counts frames per channel, so the sample count is frames times channels. The
    // samples are copied here, which lets the decoder's malloc'd buffer be freed next.
    Pcm pcm{rate, channels, {samples, samples + static_cast<std::size_t>(frames) * channels}};
    std::free(samples);
    return pcm;
}

std::optional<Pcm> decodeWav(std::string_view name, std::string_view bytes, std::string& error) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the memory reader itself, on failure as well.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                        &format, &buffer, &length)) {
        error = "cannot decode " + std::string(name) + " as WAV (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    // Keep the file's own rate and channels; only the sample format becomes 16-bit.
    Pcm pcm = convert(buffer, length, format.format, format.channels, format.freq, format.channels,
                      format.freq);
    // convert() returned samples of its own, so SDL's buffer is no longer needed.
    SDL_FreeWAV(buffer);
    return pcm;
}

}  // namespace

bool isOggName(std::string_view name) { return hasExtension(name, ".ogg"); }

std::optional<Pcm> decodeAudio(std::string_view name, std::string_view bytes, std::string& error) {
    // The extension alone picks the decoder; the contents are not examined to choose one.
    if (hasExtension(name, ".ogg")) return decodeOgg(name, bytes, error);
    if (hasExtension(name, ".wav")) return decodeWav(name, bytes, error);
    error = "sound file " + std::string(name) + " is neither .ogg nor .wav";
    return std::nullopt;
}

std::optional<Pcm> readAudioLength(std::string_view name, std::string_view bytes,
                                   std::string& error) {
    if (isOggName(name)) {
        int failure = 0;
        stb_vorbis* file =
            stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()), &failure, nullptr);
        if (!file) {
            error = "cannot decode " + std::string(name) + " as OGG Vorbis";
            return std::nullopt;
        }
        // The info is returned by value, but the length still needs the open file, so closing
        // comes last.
        const stb_vorbis_info info = stb_vorbis_get_info(file);
        Pcm pcm{static_cast<int>(info.sample_rate),
                info.channels,
                {},
                stb_vorbis_stream_length_in_samples(file)};
        stb_vorbis_close(file);
        return pcm;
    }
    // A WAV is decoded in full even for its length. The frame count is taken before the samples
    // are dropped.
    auto pcm = decodeAudio(name, bytes, error);
    if (pcm) {
        pcm->lengthOnlyFrames = pcm->frames();
        pcm->samples = {};
    }
    return pcm;
}

Pcm renderForOutput(const Pcm& source, float pitch) {
    if (source.samples.empty()) {
        // A higher pitch plays for less time: 3 seconds at pitch 1.5 become 2 seconds' worth of
        // output frames.
        double seconds = source.seconds() / pitch;
        return Pcm{kOutputRate,
                   kOutputChannels,
                   {},
                   static_cast<std::size_t>(std::llround(seconds * kOutputRate))};
    }
    // Reading the samples as if they were recorded pitch times faster speeds them up.
    int playRate =
        std::max(1, static_cast<int>(std::lround(source.rate * static_cast<double>(pitch))));
    // At pitch 2 a 22050 Hz source is passed off as 44100 Hz and gives half as many output frames.
    // The rate is held at 1 or more because convert() divides by it.
    return convert(source.samples.data(), source.samples.size() * sizeof(std::int16_t),
                   AUDIO_S16SYS, source.channels, playRate, kOutputChannels, kOutputRate);
}

}  // namespace engine::audio
