#pragma once
// The sound toggle of the settings panel: mutes and unmutes the mixer and remembers the choice
// in "ToggleSound" (missing or any value but 0: on).

#include "platform/Audio.h"
#include "platform/Component.h"

class GameVolume : public engine::Component {
  public:
    static constexpr float kOnDb = 0.0f;
    static constexpr float kMutedDb = -80.0f;

    engine::Ref<engine::AudioMixer> soundMixer;
    engine::ObjectRef imageCheck;  // the tick, shown while sound is on

    /// Flips the setting: on → stores 0, hides the tick, silences; muted → stores 1, shows, full
    /// level.
    void SetVolumeSound();

    void onStart() override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void apply(bool on);
};
