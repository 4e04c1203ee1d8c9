#pragma once
// Where voices sound: the sound card through SDL_mixer, or a silent stand-in that keeps time.

#include <memory>

#include "engine/audio/Pcm.h"

namespace engine::audio {

class VorbisStream;

/// One output channel per voice, numbered from 0. Sounds are in the output layout
/// (kOutputRate, kOutputChannels) and outlive every channel that plays them.
class PlaybackOutput {
  public:
    virtual ~PlaybackOutput() = default;

    /// Makes channels 0 .. count-1 available.
    virtual void reserveChannels(int count) = 0;
    /// Starts sound on channel from its first sample, cutting off whatever the channel played.
    virtual void start(int channel, const Pcm& sound, bool loop) = 0;
    /// Starts a decoder on channel, cutting off whatever the channel played; the channel sounds
    /// for `seconds` (a stream that loops: until stopped) and owns the stream until it is
    /// started again or stopped.
    virtual void startStream(int channel, std::unique_ptr<VorbisStream> stream, double seconds,
                             bool loop) = 0;
    /// Silences channel; nothing happens when it is already silent.
    virtual void stop(int channel) = 0;
    /// True while channel is sounding.
    virtual bool isPlaying(int channel) const = 0;
    /// Linear gain 0..1 of one channel.
    virtual void setChannelGain(int channel, float gain) = 0;
    /// Linear gain 0..1 applied to every channel.
    virtual void setMasterGain(float gain) = 0;
    /// Holds every sounding channel where it is, nothing mixed or decoded, or lets them go on.
    /// A channel started while held sounds at once.
    virtual void hold(bool held) = 0;
    /// Game time has moved on by seconds; only an output without a clock of its own uses it.
    virtual void advance(double seconds) = 0;
};

}  // namespace engine::audio
