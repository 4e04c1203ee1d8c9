/*
 * Keeps one countdown per channel in place of playing anything. Starting a sound stores its
 * length, advance() spends it, and reaching zero clears the playing flag, which stop() clears as
 * well.
 */
#include "engine/audio/SilentOutput.h"

#include "engine/audio/VorbisStream.h"

namespace engine::audio {

// Only grows, so channels already in use keep their state.
void SilentOutput::reserveChannels(int count) {
    if (count > static_cast<int>(_channels.size())) _channels.resize(count);
}

void SilentOutput::start(int channel, const Pcm& sound, bool loop) {
    startStream(channel, nullptr, sound.seconds(), loop);
}

void SilentOutput::startStream(int channel, std::unique_ptr<VorbisStream>, double seconds,
                               bool loop) {
    // An empty sound has nothing to play, looping or not.
    _channels[channel] = Channel{seconds > 0.0, loop, seconds};
}

void SilentOutput::stop(int channel) { _channels[channel].playing = false; }

bool SilentOutput::isPlaying(int channel) const { return _channels[channel].playing; }

// Looping channels are skipped and sound until stopped.
void SilentOutput::advance(double seconds) {
    for (auto& channel : _channels) {
        if (!channel.playing || channel.loop) continue;
        channel.secondsLeft -= seconds;
        if (channel.secondsLeft <= 0.0) channel.playing = false;
    }
}

}  // namespace engine::audio
