#pragma once
// The sound catalogue: every effect and music loop of the game by name. Each entry owns one voice,
// so playing an entry again restarts it instead of overlapping. Found through the tag
// "AudioManager".

#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

/// One catalogue entry; everything but the voice is set in the scene.
struct Sound {
    std::string name;  // compared exactly, case included
    std::string clip;  // file under data/sounds/
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    engine::Ref<engine::AudioPlayer>
        source;  // the entry's voice, made when the catalogue is created

    void fields(engine::FieldVisitor& f);
};

class AudioManager : public engine::Component {
  public:
    std::vector<Sound> sounds;
    engine::Ref<engine::AudioMixer> soundMixer;
    std::string OutputMixer = "Master";

    /// Restarts the first entry named name; a missing name logs "Sound: <name> not found!".
    void Play(std::string_view name);
    /// Stops the first entry named name; a missing name logs the same warning.
    void Stop(std::string_view name);
    /// Stops every entry, in catalogue order.
    void StopAllSound();

    /// The catalogue found through the tag "AudioManager", or null.
    static AudioManager* find(const engine::World& world);

    void onCreated() override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    Sound* entry(std::string_view name);
};
