/*
 * Connects sound components to the audio device reached through services(). AudioPlayer holds a
 * voice handle, an index with a generation, and passes it to the device for playing, stopping and
 * releasing. Generation 0 stands for no voice, so play(), stop() and isPlaying() do nothing or
 * return false before setup(). AudioMixer forwards its one parameter, the volume, to the device's
 * master volume.
 */
#include "platform/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "platform/Fields.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace engine {

namespace {
audio::VoiceId toId(std::uint32_t index, std::uint32_t generation) { return {index, generation}; }
}  // namespace

int AudioMixer::findGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == name) return static_cast<int>(i);
    return -1;
}

// The value is in decibels and applies to the whole device, so two mixers would overwrite each
// other's setting. Other parameter names return false and change nothing.
bool AudioMixer::setFloat(std::string_view parameter, float value) {
    if (parameter != "volume") return false;
    services().audio.setMasterVolumeDb(value);
    return true;
}

float AudioMixer::getFloat(std::string_view parameter) const {
    return parameter == "volume" ? services().audio.masterVolumeDb() : 0.0f;
}

void AudioMixer::fields(FieldVisitor& f) { f("groups", groups); }

void AudioPlayer::setup(const std::string& clipFile, float volumeLevel, float pitchFactor,
                        bool looping) {
    clip = clipFile;
    volume = volumeLevel;
    pitch = pitchFactor;
    loop = looping;
    audio::AudioDevice& device = services().audio;
    // A repeated setup() gives back the old voice first; otherwise its handle would be overwritten
    // and the voice could no longer be released.
    if (_voice.generation != 0) device.releaseVoice(toId(_voice.index, _voice.generation));
    audio::ClipId loaded = device.loadClip(services().files, "sounds/" + clip);
    audio::VoiceId voice = device.createVoice(loaded, volume, pitch, loop);
    _voice = {voice.index, voice.generation};
}

void AudioPlayer::play() {
    if (_voice.generation != 0) services().audio.play(toId(_voice.index, _voice.generation));
}

void AudioPlayer::stop() {
    if (_voice.generation != 0) services().audio.stop(toId(_voice.index, _voice.generation));
}

bool AudioPlayer::isPlaying() const {
    return _voice.generation != 0 &&
           services().audio.isPlaying(toId(_voice.index, _voice.generation));
}

void AudioPlayer::onCreated() {
    // Builds the voice from fields already filled in, unless setup() has run before or no clip is
    // named.
    if (!clip.empty() && _voice.generation == 0) setup(clip, volume, pitch, loop);
}

void AudioPlayer::onDestroyed() {
    if (_voice.generation != 0)
        services().audio.releaseVoice(toId(_voice.index, _voice.generation));
    // Clearing the handle makes later calls no-ops and prevents a second release.
    _voice = {};
}

void AudioPlayer::fields(FieldVisitor& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("mixer", mixer);
    f("group", group);
}

}  // namespace engine
