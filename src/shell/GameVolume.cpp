/*
 * Reads the sound choice at start, flips it on a press and applies it to tick and mixer through
 * apply(), at 0 or -80 dB.
 */
#include "shell/GameVolume.h"

#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/SceneObject.h"

void GameVolume::fields(engine::FieldVisitor& f) {
    f("soundMixer", soundMixer);
    f("imageCheck", imageCheck);
}

void GameVolume::apply(bool on) {
    if (imageCheck) imageCheck->setActive(on);
    if (soundMixer) soundMixer->setFloat("volume", on ? kOnDb : kMutedDb);
}

void GameVolume::onStart() {
    apply(!(prefs().hasKey(keys::ToggleSound) && prefs().getInt(keys::ToggleSound) == 0));
}

void GameVolume::SetVolumeSound() {
    // The start stores nothing, so the key may be missing; the default 1 then makes the first
    // press store 0 and mute.
    const bool on = prefs().getInt(keys::ToggleSound, 1) != 0;
    prefs().setInt(keys::ToggleSound, on ? 0 : 1);
    apply(!on);
}

std::function<void()> GameVolume::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this, {{"SetVolumeSound", &GameVolume::SetVolumeSound}});
}
