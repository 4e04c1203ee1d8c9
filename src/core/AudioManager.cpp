/*
 * Gives each catalogue entry its own audio voice at creation and afterwards routes play and stop
 * requests to that voice by name. Play and Stop share one lookup in which the first matching name
 * wins, so a later duplicate is reached only by StopAllSound. A request for an entry that has no
 * voice is silently ignored.
 */
#include "core/AudioManager.h"

#include "core/Tags.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"

void Sound::fields(engine::FieldVisitor& f) {
    f("name", name);
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
}

void AudioManager::fields(engine::FieldVisitor& f) {
    f("sounds", sounds);
    f("soundMixer", soundMixer);
    f("OutputMixer", OutputMixer);
}

AudioManager* AudioManager::find(const engine::World& world) {
    engine::SceneObject* object = world.findWithTag(tags::AudioManager);
    return object ? object->get<AudioManager>() : nullptr;
}

void AudioManager::onCreated() {
    // Voices exist before any start step, so every component may play sounds from its start.
    int group = soundMixer ? soundMixer->findGroup(OutputMixer) : -1;
    // A group of -1 covers both a missing mixer and an unknown group name; either is logged, and
    // the voices are still made, on group 0.
    if (group < 0) log().error("AudioManager: the mixer has no group \"" + OutputMixer + "\"");
    for (Sound& sound : sounds) {
        auto& voice = sceneObject().add<engine::AudioPlayer>();
        voice.mixer = soundMixer;
        voice.group = group < 0 ? 0 : group;
        voice.setup(sound.clip, sound.volume, sound.pitch, sound.loop);
        sound.source = &voice;
    }
}

Sound* AudioManager::entry(std::string_view name) {
    for (Sound& sound : sounds)
        if (sound.name == name) return &sound;
    log().warning("Sound: " + std::string(name) + " not found!");
    return nullptr;
}

void AudioManager::Play(std::string_view name) {
    if (Sound* sound = entry(name); sound && sound->source) sound->source->play();
}

void AudioManager::Stop(std::string_view name) {
    if (Sound* sound = entry(name); sound && sound->source) sound->source->stop();
}

void AudioManager::StopAllSound() {
    for (Sound& sound : sounds)
        if (sound.source) sound.source->stop();
}

// StopAllSound is the only method name bound to buttons here.
std::function<void()> AudioManager::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this, {{"StopAllSound", &AudioManager::StopAllSound}});
}
