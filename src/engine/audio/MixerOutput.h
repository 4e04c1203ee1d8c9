#pragma once
// The sound card, through SDL_mixer: one mixer channel per voice. A decoded sound plays as a
// chunk; a stream plays as a channel effect that overwrites a looping chunk of silence with the
// decoder's samples, so it keeps the channel's volume and the mixer's master volume.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/PlaybackOutput.h"

struct Mix_Chunk;

namespace engine::audio {

class MixerOutput final : public PlaybackOutput {
  public:
    /// Opens the default audio device in the output layout; nothing when none can be opened,
    /// with the reason in error.
    static std::unique_ptr<MixerOutput> open(std::string& error);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void reserveChannels(int count) override;
    void start(int channel, const Pcm& sound, bool loop) override;
    void startStream(int channel, std::unique_ptr<VorbisStream> stream, double seconds,
                     bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setChannelGain(int channel, float gain) override;
    void setMasterGain(float gain) override;
    void hold(bool held) override;
    void advance(double) override {}

  private:
    MixerOutput() = default;
    Mix_Chunk* chunkFor(const Pcm& sound);
    // Halts the channel and frees its stream once the audio thread no longer reads it.
    void release(int channel);

    int _channelCount = 0;
    std::unordered_map<const Pcm*, Mix_Chunk*> _chunks;  // views of the sounds' samples
    Pcm _silence;  // what a streaming channel plays under its effect
    std::vector<std::unique_ptr<VorbisStream>> _streams;  // by channel
};

}  // namespace engine::audio
