/*
 * Turns a compressed Vorbis clip into output-layout samples on demand. Each read() pulls decoded
 * blocks through an SDL audio stream, which changes rate and channel count, until enough bytes are
 * waiting. Looping rewinds the decoder without touching the converter, so the samples run on
 * across the seam.
 */
#include "engine/audio/VorbisStream.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Pcm.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio {
namespace {

constexpr int kBlockFrames = 4096;  // decoded per step: about 0.1 s, a few audio callbacks

}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::open(std::shared_ptr<const std::string> encoded,
                                                 float pitch, bool loop, std::string& error) {
    // On an early return the destructor frees whatever was opened, skipping handles that are still
    // null.
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    int failure = 0;
    stream->_decoder =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(encoded->data()),
                               static_cast<int>(encoded->size()), &failure, nullptr);
    if (!stream->_decoder) {
        error = "not OGG Vorbis data (stb_vorbis error " + std::to_string(failure) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream->_decoder);
    stream->_channels = info.channels;
    stream->_block.resize(static_cast<std::size_t>(kBlockFrames) * info.channels);
    // Reading the samples as if they were recorded pitch times faster speeds them up.
    const int playRate =
        std::max(1, static_cast<int>(std::lround(info.sample_rate * static_cast<double>(pitch))));
    // A 44100 Hz clip at pitch 1.5 is declared as 66150 Hz, so 66150 source frames fill one second
    // of output.
    stream->_converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info.channels),
                                            playRate, AUDIO_S16SYS, kOutputChannels, kOutputRate);
    if (!stream->_converter) {
        error = SDL_GetError();
        return nullptr;
    }
    // Moving the shared pointer leaves the string where it is, so the decoder's pointer into its
    // bytes stays valid.
    stream->_encoded = std::move(encoded);
    stream->_loop = loop;
    return stream;
}

VorbisStream::~VorbisStream() {
    if (_converter) SDL_FreeAudioStream(_converter);
    if (_decoder) stb_vorbis_close(_decoder);
}

bool VorbisStream::decodeBlock() {
    if (_ended) return false;
    int frames = stb_vorbis_get_samples_short_interleaved(_decoder, _channels, _block.data(),
                                                          static_cast<int>(_block.size()));
    // The retry happens once: a clip without any samples gives 0 again and ends below instead of
    // looping forever.
    if (frames == 0 && _loop) {
        stb_vorbis_seek_start(_decoder);
        frames = stb_vorbis_get_samples_short_interleaved(_decoder, _channels, _block.data(),
                                                          static_cast<int>(_block.size()));
    }
    if (frames <= 0) {
        SDL_AudioStreamFlush(_converter);  // let the resampler hand over its last samples
        _ended = true;
        return false;
    }
    // The converter counts bytes: 4096 stereo frames are 4096 * 2 * 2 = 16384.
    SDL_AudioStreamPut(_converter, _block.data(),
                       frames * _channels * static_cast<int>(sizeof(short)));
    return true;
}

void VorbisStream::read(std::int16_t* out, std::size_t frames) {
    const int wanted = static_cast<int>(frames * kOutputChannels * sizeof(std::int16_t));
    while (SDL_AudioStreamAvailable(_converter) < wanted && decodeBlock()) {
    }
    // SDL returns -1 on failure; counting that as 0 bytes makes the fill below silence the whole
    // buffer.
    const int got = std::max(0, SDL_AudioStreamGet(_converter, out, wanted));
    std::fill(reinterpret_cast<std::uint8_t*>(out) + got,
              reinterpret_cast<std::uint8_t*>(out) + wanted, 0);
}

}  // namespace engine::audio
