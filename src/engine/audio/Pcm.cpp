#include "engine/audio/Pcm.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio {
namespace {

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Runs raw samples of any SDL format through an SDL audio stream into 16-bit samples.
// SDL 2.26 keeps the resampler's last filter window back even after a flush, so silence is
// appended and the output is cut to the exact converted length.
Pcm convert(const void* data, std::size_t bytes, SDL_AudioFormat format, int channels, int inRate,
            int outChannels, int outRate) {
    Pcm out{outRate, outChannels, {}};
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    std::size_t inFrames = bytes / bytesPerFrame;
    if (inFrames == 0) return out;

    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), inRate, AUDIO_S16SYS,
                           static_cast<Uint8>(outChannels), outRate),
        &SDL_FreeAudioStream);
    if (!stream) return out;
    SDL_AudioStreamPut(stream.get(), data, static_cast<int>(inFrames * bytesPerFrame));
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(8192) * bytesPerFrame,
                                   format == AUDIO_U8 ? 0x80 : 0);
    SDL_AudioStreamPut(stream.get(), tail.data(), static_cast<int>(tail.size()));
    SDL_AudioStreamFlush(stream.get());

    auto wanted =
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * outRate / inRate));
    out.samples.resize(wanted * outChannels);
    std::size_t got = 0;
    std::size_t wantedBytes = out.samples.size() * sizeof(std::int16_t);
    while (got < wantedBytes) {
        int n = SDL_AudioStreamGet(stream.get(),
                                   reinterpret_cast<std::uint8_t*>(out.samples.data()) + got,
                                   static_cast<int>(wantedBytes - got));
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.samples.resize(got / sizeof(std::int16_t) / outChannels * outChannels);
    return out;
}

std::optional<Pcm> decodeOgg(const std::filesystem::path& path, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_filename(path.string().c_str(), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        error = "cannot decode " + path.string() + " as OGG Vorbis";
        return std::nullopt;
    }
    Pcm pcm{rate, channels, {samples, samples + static_cast<std::size_t>(frames) * channels}};
    std::free(samples);
    return pcm;
}

std::optional<Pcm> decodeWav(const std::filesystem::path& path, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &length)) {
        error = "cannot decode " + path.string() + " as WAV (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    // Keep the file's own rate and channels; only the sample format becomes 16-bit.
    Pcm pcm =
        convert(buffer, length, spec.format, spec.channels, spec.freq, spec.channels, spec.freq);
    SDL_FreeWAV(buffer);
    return pcm;
}

}  // namespace

std::optional<Pcm> decodeAudioFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "sound file " + path.string() + " does not exist";
        return std::nullopt;
    }
    std::string ext = lowerExtension(path);
    if (ext == ".ogg") return decodeOgg(path, error);
    if (ext == ".wav") return decodeWav(path, error);
    error = "sound file " + path.string() + " is neither .ogg nor .wav";
    return std::nullopt;
}

std::optional<Pcm> readAudioLength(const std::filesystem::path& path, std::string& error) {
    if (lowerExtension(path) == ".ogg" && std::filesystem::is_regular_file(path)) {
        int failure = 0;
        stb_vorbis* file = stb_vorbis_open_filename(path.string().c_str(), &failure, nullptr);
        if (!file) {
            error = "cannot decode " + path.string() + " as OGG Vorbis";
            return std::nullopt;
        }
        stb_vorbis_info info = stb_vorbis_get_info(file);
        Pcm pcm{static_cast<int>(info.sample_rate), info.channels, {}, stb_vorbis_stream_length_in_samples(file)};
        stb_vorbis_close(file);
        return pcm;
    }
    auto pcm = decodeAudioFile(path, error);
    if (pcm) {
        pcm->lengthOnlyFrames = pcm->frames();
        pcm->samples = {};
    }
    return pcm;
}

Pcm renderForOutput(const Pcm& source, float pitch) {
    if (source.samples.empty()) {
        double seconds = source.seconds() / pitch;
        return Pcm{kOutputRate, kOutputChannels, {}, static_cast<std::size_t>(std::llround(seconds * kOutputRate))};
    }
    // Reading the samples as if they were recorded pitch times faster speeds them up.
    int playRate =
        std::max(1, static_cast<int>(std::lround(source.rate * static_cast<double>(pitch))));
    return convert(source.samples.data(), source.samples.size() * sizeof(std::int16_t),
                   AUDIO_S16SYS, source.channels, playRate, kOutputChannels, kOutputRate);
}

}  // namespace engine::audio
