#pragma once
// Sound: voices that play one clip each, routed to a group of the mixer, whose exposed parameter
// "volume" is the master level in decibels (-80 silent, 0 full). Without a sound device the game
// runs silent and voices still start, restart and end on time.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

class AudioMixer : public Component {
  public:
    std::vector<std::string> groups{"Master"};

    /// Index of the first group named name, or -1.
    int findGroup(std::string_view name) const;
    /// Sets an exposed parameter ("volume", in decibels); false for an unknown parameter.
    bool setFloat(std::string_view parameter, float value);
    /// An exposed parameter's value (0 for an unknown one).
    float getFloat(std::string_view parameter) const;
    void fields(FieldVisitor& f) override;
};

/// One voice bound to one clip (a file under data/sounds/). Playing it again restarts it.
class AudioPlayer : public Component {
  public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Ref<AudioMixer> mixer;
    int group = 0;  // index into the mixer's groups

    /// Binds the voice to a clip with its settings (replacing an earlier voice).
    void setup(const std::string& clipFile, float volumeLevel, float pitchFactor, bool looping);
    void play();
    void stop();
    bool isPlaying() const;

    void onCreated() override;
    void onDestroyed() override;
    void fields(FieldVisitor& f) override;

  private:
    struct Voice {
        std::uint32_t index = 0, generation = 0;
    } _voice;
};

}  // namespace engine
