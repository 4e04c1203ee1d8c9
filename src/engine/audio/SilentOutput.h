#pragma once
// An output with no sound card: it keeps each channel's remaining play time in game time, so a
// headless run sees voices start and end exactly as the frames advance.

#include <vector>

#include "engine/audio/PlaybackOutput.h"

namespace engine::audio {

class SilentOutput final : public PlaybackOutput {
  public:
    void reserveChannels(int count) override;
    void start(int channel, const Pcm& sound, bool loop) override;
    void startStream(int channel, std::unique_ptr<VorbisStream> stream, double seconds,
                     bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setChannelGain(int, float) override {}
    void setMasterGain(float) override {}
    void hold(bool) override {}  // the device stops advancing its clock instead
    void advance(double seconds) override;

  private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        double secondsLeft = 0.0;  // unused while looping
    };
    std::vector<Channel> _channels;
};

}  // namespace engine::audio
