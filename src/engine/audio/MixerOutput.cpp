#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: low latency, no underruns
constexpr int kFirstChannels = 32;

int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the card, so every sound stays in our layout.
    if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                            0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerOutput> output(new MixerOutput());
    output->reserveChannels(kFirstChannels);
    return output;
}

MixerOutput::~MixerOutput() {
    Mix_HaltChannel(-1);
    for (auto& [sound, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::reserveChannels(int count) {
    if (count <= _channelCount) return;
    // Grow in doubling steps so creating many voices does not reallocate each time.
    _channelCount = std::max(count, _channelCount * 2);
    Mix_AllocateChannels(_channelCount);
}

Mix_Chunk* MixerOutput::chunkFor(const Pcm& sound) {
    auto found = _chunks.find(&sound);
    if (found != _chunks.end()) return found->second;
    // The chunk only points at the samples, which the device keeps for as long as this output.
    auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(sound.samples.data()));
    auto length = static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, length);
    if (chunk) _chunks.emplace(&sound, chunk);
    return chunk;
}

void MixerOutput::start(int channel, const Pcm& sound, bool loop) {
    Mix_Chunk* chunk = sound.samples.empty() ? nullptr : chunkFor(sound);
    if (!chunk) {
        Mix_HaltChannel(channel);
        return;
    }
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerOutput::stop(int channel) { Mix_HaltChannel(channel); }

bool MixerOutput::isPlaying(int channel) const { return Mix_Playing(channel) != 0; }

void MixerOutput::setChannelGain(int channel, float gain) {
    Mix_Volume(channel, mixerVolume(gain));
}

void MixerOutput::setMasterGain(float gain) { Mix_MasterVolume(mixerVolume(gain)); }

}  // namespace engine::audio
