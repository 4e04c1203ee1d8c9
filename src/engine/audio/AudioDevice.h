#pragma once
// The game's audio device: clips loaded from data files, voices that play them, a master volume.
// Short clips are decoded once; long ones (the music) stay compressed and are decoded while
// they play.
// Without a sound card (or when asked to be silent) it keeps playing state in game time, so
// headless runs behave like windowed ones and stay repeatable.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Pcm.h"
#include "engine/audio/PlaybackOutput.h"
#include "platform/FileService.h"
#include "platform/Log.h"

namespace engine::audio {

/// A loaded clip. The default value is the empty clip, which plays nothing.
struct ClipId {
    std::uint32_t value = 0;
    friend bool operator==(ClipId, ClipId) = default;
};

/// A voice; the default value is null. A released voice's id goes stale and is refused.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: null
    friend bool operator==(VoiceId, VoiceId) = default;
};

enum class AudioOutput {
    Speakers,  // the default sound device, falling back to silent when there is none
    Silent,    // never touch a sound device (headless runs, tests)
};

class AudioDevice {
  public:
    static constexpr float kSilentDb = -80.0f;  // master volume that means silence
    static constexpr float kFullDb = 0.0f;      // master volume at full level
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.0f;
    static constexpr double kStreamFromSeconds = 10.0;  // OGG clips this long are streamed

    /// The log receives every problem; it must outlive the device. Nothing is opened yet.
    explicit AudioDevice(Log& log, AudioOutput output = AudioOutput::Speakers);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the sound device; call once, before playing. When none can be opened the device
    /// stays silent and logs one warning. True when sound reaches a device.
    bool open();
    /// True when no sound device is in use (forced, not opened yet, or none found).
    bool isSilent() const { return _silent; }

    /// Loads the OGG or WAV data file `name` ("sounds/DoorSound.ogg"; a name loaded before
    /// gives the same clip). A file that is missing or cannot be decoded logs an error and gives
    /// the empty clip.
    ClipId loadClip(const FileService& files, std::string_view name);
    /// Length of the clip in seconds at pitch 1; 0 for the empty clip or an unknown id.
    double clipSeconds(ClipId clip) const;

    /// A new voice on its own mixer channel. volume is clamped to 0..1 and pitch (the speed
    /// factor) to kMinPitch..kMaxPitch, with a warning when out of range.
    VoiceId createVoice(ClipId clip, float volume, float pitch, bool loop);
    /// Stops the voice and frees its channel for a later voice; its id goes stale.
    void releaseVoice(VoiceId voice);

    /// Starts the voice from the beginning; a playing voice restarts rather than overlapping.
    void play(VoiceId voice);
    /// Stops the voice; a silent voice stays silent.
    void stop(VoiceId voice);
    /// True while the voice sounds: a looping voice until stopped, another one for its clip's
    /// length divided by its pitch.
    bool isPlaying(VoiceId voice) const;
    /// Moves the silent device's clock on by seconds of game time; a device with sound follows
    /// the sound card instead and ignores it. A held device ignores it too.
    void advance(double seconds);
    /// Holds every voice where it is (the music is not decoded meanwhile) or lets them go on,
    /// as a game's sound does while the game is in the background. Voices keep playing as far as
    /// isPlaying() tells.
    void hold(bool held);
    bool isHeld() const { return _held; }

    /// Master volume in decibels, clamped to kSilentDb..kFullDb: linear gain 10^(db/20), with
    /// kSilentDb and below giving exactly 0. NaN is refused with a warning.
    void setMasterVolumeDb(float db);
    /// The master volume in decibels (kFullDb at first).
    float masterVolumeDb() const { return _masterDb; }
    /// Linear gain of a master volume in decibels, as setMasterVolumeDb applies it.
    static float gainFromDb(float db);

    /// Number of live voices.
    std::size_t voiceCount() const { return _liveVoices; }

  private:
    struct Clip {
        std::string name;
        Pcm source;  // in the output layout, so a voice at pitch 1 plays it as it is; only a length
                     // when streamed
        std::shared_ptr<const std::string> encoded;  // a streamed clip's compressed bytes
    };
    struct Voice {
        std::uint32_t generation = 1;
        bool live = false;
        const Pcm* sound = nullptr;  // the clip rendered at the voice's pitch
        const Clip* clip = nullptr;
        float pitch = 1.0f;
        float volume = 1.0f;
        bool loop = false;
    };

    const Voice* find(VoiceId voice, const char* operation) const;
    const Pcm* soundFor(ClipId clip, float pitch);

    Log& _log;
    bool _silent = true;
    bool _opened = false;
    bool _forceSilent;
    bool _held = false;
    float _masterDb = kFullDb;
    std::deque<Clip> _clips;  // clip id value - 1; stable addresses
    std::map<std::pair<std::uint32_t, float>, Pcm>
        _sounds;                 // other pitches, by clip and pitch; stable addresses
    std::vector<Voice> _voices;  // voice index = output channel
    std::vector<std::uint32_t> _freeVoices;
    std::size_t _liveVoices = 0;
    std::unique_ptr<PlaybackOutput> _output;  // declared last: stops before the sounds go
};

}  // namespace engine::audio
