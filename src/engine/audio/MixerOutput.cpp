#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/VorbisStream.h"

namespace engine::audio {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: low latency, no underruns
constexpr int kFirstChannels = 32;

int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The channel effect of a streaming channel: runs on the audio thread, before the channel's volume.
void fillFromStream(int, void* samples, int bytes, void* stream) {
    static_cast<VorbisStream*>(stream)->read(
        static_cast<std::int16_t*>(samples),
        static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * kOutputChannels));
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
    output->_silence.samples.assign(static_cast<std::size_t>(kBufferFrames) * kOutputChannels, 0);
    output->reserveChannels(kFirstChannels);
    return output;
}

MixerOutput::~MixerOutput() {
    for (int channel = 0; channel < static_cast<int>(_streams.size()); ++channel) release(channel);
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
    _streams.resize(static_cast<std::size_t>(_channelCount));
}

void MixerOutput::release(int channel) {
    Mix_HaltChannel(channel);
    // A stream that ended on its own is already off its channel; this also covers a halted one.
    Mix_UnregisterAllEffects(channel);
    _streams[static_cast<std::size_t>(channel)].reset();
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
    release(channel);
    Mix_Chunk* chunk = sound.samples.empty() ? nullptr : chunkFor(sound);
    if (chunk) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerOutput::startStream(int channel, std::unique_ptr<VorbisStream> stream, double seconds,
                              bool loop) {
    release(channel);
    Mix_Chunk* silence = chunkFor(_silence);
    if (!stream || !silence || seconds <= 0.0) return;
    // The silence loops for ever; a stream that does not loop stops after its length.
    const int ticks = loop ? -1 : std::max(1, static_cast<int>(std::lround(seconds * 1000.0)));
    if (Mix_PlayChannelTimed(channel, silence, -1, ticks) < 0) return;
    _streams[static_cast<std::size_t>(channel)] = std::move(stream);
    Mix_RegisterEffect(channel, fillFromStream, nullptr,
                       _streams[static_cast<std::size_t>(channel)].get());
}

void MixerOutput::stop(int channel) { release(channel); }

bool MixerOutput::isPlaying(int channel) const { return Mix_Playing(channel) != 0; }

void MixerOutput::setChannelGain(int channel, float gain) {
    Mix_Volume(channel, mixerVolume(gain));
}

void MixerOutput::setMasterGain(float gain) { Mix_MasterVolume(mixerVolume(gain)); }

void MixerOutput::hold(bool held) {
    if (held) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine::audio
