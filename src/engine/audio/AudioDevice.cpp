/*
 * Maps clips and voices onto numbered channels of an output, which is a silent one until open()
 * swaps in the mixer. A clip is loaded once and kept either as samples, as compressed bytes plus a
 * length, or as a length alone. A voice points at its clip and at the sound rendered for its
 * pitch, so those containers must never move their elements. Calls that take a voice id go through
 * find(), which refuses stale ids.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerOutput.h"
#include "engine/audio/SilentOutput.h"
#include "engine/audio/VorbisStream.h"

namespace engine::audio {
namespace {

std::string number(float value) {
    std::string text = std::to_string(value);
    // std::to_string gives six decimals: "0.500000" becomes "0.5", and "1.000000" becomes "1." and
    // then loses its point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// Out-of-range voice settings are scene mistakes: play anyway, but say what was used instead.
float clampWithWarning(Log& log, const char* what, float value, float low, float high) {
    float clamped = std::isnan(value) ? 1.0f : std::clamp(value, low, high);
    // Written as a negated equality so that NaN, which equals nothing, is reported too; it is
    // replaced by 1.
    if (!(clamped == value)) {
        log.warning("Audio: voice " + std::string(what) + " " + number(value) + " is outside " +
                    number(low) + ".." + number(high) + "; using " + number(clamped));
    }
    return clamped;
}

}  // namespace

AudioDevice::AudioDevice(Log& log, AudioOutput output)
    : _log(log),
      _forceSilent(output == AudioOutput::Silent),
      _output(std::make_unique<SilentOutput>()) {}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::open() {
    if (_opened) return !_silent;
    _opened = true;
    if (_forceSilent) return false;
    std::string error;
    auto mixer = MixerOutput::open(error);
    if (!mixer) {
        _log.warning("Audio: no sound device could be opened (" + error +
                     "); the game runs silent");
        return false;
    }
    // Voices may have been created while the silent output was in place, so their channels, their
    // volumes and the master volume are handed to the mixer before it takes over.
    mixer->reserveChannels(static_cast<int>(_voices.size()));
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        mixer->setChannelGain(static_cast<int>(i), _voices[i].volume);
    }
    mixer->setMasterGain(gainFromDb(_masterDb));
    _output = std::move(mixer);
    _silent = false;
    return true;
}

ClipId AudioDevice::loadClip(const FileService& files, std::string_view name) {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        // Ids are the position plus one, which leaves 0 for the empty clip.
        if (_clips[i].name == name) return ClipId{static_cast<std::uint32_t>(i + 1)};
    }
    std::string error;
    std::optional<std::string> bytes = files.read(name, error);
    // A device that will never sound (forced silent, or no sound card) needs only each clip's
    // length; so does a long clip, which is decoded while it plays.
    const bool neverSounds = _forceSilent || (_opened && _silent);
    std::optional<Pcm> pcm;
    bool streamed = false;
    if (bytes && (neverSounds || isOggName(name))) {
        pcm = readAudioLength(name, *bytes, error);  // for OGG only the headers are read
        // An OGG of 10 seconds or more keeps only its length here; a shorter one goes on to the
        // full decode below.
        streamed = pcm && !neverSounds && pcm->seconds() >= kStreamFromSeconds;
    }
    if (bytes && !neverSounds && !streamed) pcm = decodeAudio(name, *bytes, error);
    // A failed load is not remembered, so asking for the same name again reads the file and logs
    // again.
    if (!pcm) {
        _log.error("Audio: " + error + "; the clip plays nothing");
        return ClipId{};
    }
    // Converted once to the output layout: one copy of each clip in memory, shared by its voices.
    Clip clip{std::string(name), renderForOutput(*pcm, 1.0f), nullptr};
    // The bytes are shared, so voices can stream the same clip without a copy each.
    if (streamed) clip.encoded = std::make_shared<const std::string>(std::move(*bytes));
    _clips.push_back(std::move(clip));
    return ClipId{static_cast<std::uint32_t>(_clips.size())};
}

double AudioDevice::clipSeconds(ClipId clip) const {
    if (clip.value == 0 || clip.value > _clips.size()) return 0.0;
    return _clips[clip.value - 1].source.seconds();
}

const Pcm* AudioDevice::soundFor(ClipId clip, float pitch) {
    if (clip.value == 0 || clip.value > _clips.size()) return nullptr;
    if (pitch == 1.0f) return &_clips[clip.value - 1].source;
    // Resampled once per clip and pitch, however many voices share it.
    auto key = std::make_pair(clip.value, pitch);
    auto found = _sounds.find(key);
    if (found == _sounds.end()) {
        // A clip without samples gives a sound that is only a length: 12 seconds at pitch 2
        // becomes 6.
        found = _sounds.emplace(key, renderForOutput(_clips[clip.value - 1].source, pitch)).first;
    }
    return &found->second;
}

VoiceId AudioDevice::createVoice(ClipId clip, float volume, float pitch, bool loop) {
    volume = clampWithWarning(_log, "volume", volume, 0.0f, 1.0f);
    pitch = clampWithWarning(_log, "pitch", pitch, kMinPitch, kMaxPitch);
    if (clip.value > _clips.size()) {
        _log.error("Audio: createVoice with an unknown clip; the voice plays nothing");
        clip = ClipId{};
    }

    std::uint32_t index;
    if (!_freeVoices.empty()) {
        // The slot kept the raised generation from its release, so ids of its earlier voices still
        // do not match.
        index = _freeVoices.back();
        _freeVoices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_voices.size());
        _voices.emplace_back();
        // The channel must exist before its gain is set below.
        _output->reserveChannels(static_cast<int>(_voices.size()));
    }
    Voice& voice = _voices[index];
    voice.live = true;
    voice.sound = soundFor(clip, pitch);
    voice.clip = clip.value == 0 ? nullptr : &_clips[clip.value - 1];
    voice.pitch = pitch;
    voice.volume = volume;
    voice.loop = loop;
    _output->setChannelGain(static_cast<int>(index), volume);
    ++_liveVoices;
    return VoiceId{index, voice.generation};
}

const AudioDevice::Voice* AudioDevice::find(VoiceId voice, const char* operation) const {
    if (voice.index < _voices.size()) {
        const Voice& found = _voices[voice.index];
        // Generations start at 1, so the null id with generation 0 never matches a live voice.
        if (found.live && found.generation == voice.generation) return &found;
    }
    _log.warning(std::string("Audio: ") + operation + " of a voice that does not exist");
    return nullptr;
}

void AudioDevice::releaseVoice(VoiceId id) {
    if (!find(id, "releaseVoice")) return;
    _output->stop(static_cast<int>(id.index));
    Voice& voice = _voices[id.index];
    // Clears the slot but raises its generation: after index 3, generation 1 is released, slot 3
    // holds generation 2 and the old id is refused.
    voice = Voice{voice.generation + 1};
    _freeVoices.push_back(id.index);
    --_liveVoices;
}

void AudioDevice::play(VoiceId id) {
    const Voice* voice = find(id, "play");
    if (!voice) return;
    int channel = static_cast<int>(id.index);
    // Only streamed clips carry encoded bytes. Each play opens a new decoder at the voice's pitch,
    // which is what restarts the clip from its beginning. If that fails, the null stream is still
    // passed on, and the mixer then just clears the channel.
    if (voice->clip && voice->clip->encoded) {
        std::string error;
        auto stream = VorbisStream::open(voice->clip->encoded, voice->pitch, voice->loop, error);
        if (!stream) _log.error("Audio: cannot stream " + voice->clip->name + ": " + error);
        _output->startStream(channel, std::move(stream), voice->sound->seconds(), voice->loop);
    } else if (voice->sound) {
        _output->start(channel, *voice->sound, voice->loop);
    } else {
        // A voice with the empty clip has no sound to start.
        _output->stop(channel);
    }
}

void AudioDevice::stop(VoiceId id) {
    if (find(id, "stop")) _output->stop(static_cast<int>(id.index));
}

bool AudioDevice::isPlaying(VoiceId id) const {
    // A stale id answers false but also logs a warning on each call.
    return find(id, "isPlaying") && _output->isPlaying(static_cast<int>(id.index));
}

void AudioDevice::advance(double seconds) {
    if (seconds > 0.0 && !_held) _output->advance(seconds);
}

void AudioDevice::hold(bool held) {
    if (held == _held) return;
    _held = held;
    _output->hold(held);
}

float AudioDevice::gainFromDb(float db) {
    // The negated test sends NaN to silence along with kSilentDb and below. Above it, -20 dB gives
    // 0.1, and anything over kFullDb gives 1.
    if (!(db > kSilentDb)) return 0.0f;
    return std::pow(10.0f, std::min(db, kFullDb) / 20.0f);
}

void AudioDevice::setMasterVolumeDb(float db) {
    // Checked first because std::clamp would let NaN through into the stored volume.
    if (std::isnan(db)) {
        _log.warning("Audio: master volume NaN dB refused; it stays " + number(_masterDb) + " dB");
        return;
    }
    _masterDb = std::clamp(db, kSilentDb, kFullDb);
    _output->setMasterGain(gainFromDb(_masterDb));
}

}  // namespace engine::audio
