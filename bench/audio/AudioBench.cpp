// Costs of loading the game's sounds and texts, and of the silent device's per-frame clock.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VorbisStream.h"
#include "engine/files/DataFolder.h"
#include "engine/i18n/LanguageFile.h"

namespace {

using namespace engine;
using namespace engine::audio;

// Every benchmark below gets its input through this one folder, whose path is fixed at compile
// time.
const DataFolder kData(RESTAURANT_DATA_DIR);

// Returns the whole file still compressed. A failed read gives an empty string, and its error text
// is dropped with the local variable.
std::string sound(const char* name) {
    std::string error;
    return kData.read(std::string("sounds/") + name, error).value_or("");
}

void DecodeMusicLoop(benchmark::State& state) {
    // Read once before the loop, so the figure covers decoding from memory and no file access.
    const std::string bytes = sound("AmbienceMusic.ogg");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeAudio("AmbienceMusic.ogg", bytes, error));
}
BENCHMARK(DecodeMusicLoop)->Unit(benchmark::kMillisecond);

// What playing the music costs instead: one second of it decoded in the audio callback's blocks.
void StreamMusicSecond(benchmark::State& state) {
    auto bytes = std::make_shared<const std::string>(sound("AmbienceMusic.ogg"));
    std::string error;
    auto stream = VorbisStream::open(bytes, 1.0f, true, error);
    // Room for 1024 frames with one 16-bit sample per output channel. The count passed to read is
    // in frames, so the two 1024s must change together.
    std::vector<std::int16_t> callback(1024 * kOutputChannels);
    for (auto _ : state) {
        // The division rounds down to whole blocks: a rate of 48000, for instance, would give 46
        // blocks or 47104 frames, slightly under a second. The stream is opened once, so each
        // iteration reads on from where the previous one stopped.
        for (int i = 0; i < kOutputRate / 1024; ++i) stream->read(callback.data(), 1024);
        benchmark::DoNotOptimize(callback.data());
    }
}
BENCHMARK(StreamMusicSecond)->Unit(benchmark::kMillisecond);

void DecodeEffect(benchmark::State& state) {
    const std::string bytes = sound("MoneyDropSound.ogg");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeAudio("MoneyDropSound.ogg", bytes, error));
}
BENCHMARK(DecodeEffect)->Unit(benchmark::kMicrosecond);

void RenderMusicAtPitch(benchmark::State& state) {
    std::string error;
    // Decoded once outside the loop, which leaves only renderForOutput in the timing.
    Pcm source = *decodeAudio("AmbienceMusic.ogg", sound("AmbienceMusic.ogg"), error);
    // Benchmark arguments are integers, so the pitch is passed in percent: 120 becomes 1.2.
    float pitch = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) benchmark::DoNotOptimize(renderForOutput(source, pitch));
}
BENCHMARK(RenderMusicAtPitch)->Arg(100)->Arg(120)->Unit(benchmark::kMillisecond);

void LoadAllGameSounds(benchmark::State& state) {
    const char* names[] = {"AmbienceMusic",       "DrumTrackMusic",     "ATMSound",
                           "ArcadeSound",         "MaquinaVendasSound", "BuyPackSound",
                           "DoorSound",           "MaletaSound",        "MoneyDropSound",
                           "MotoboyLeavingSound", "MotoboyHornSound",   "PiaSound",
                           "SkinEquipSound"};
    Log log;
    for (auto _ : state) {
        // A new device for each iteration means no clip loaded by an earlier pass can be reused.
        // Its opening and destruction are timed too.
        AudioDevice device(log, AudioOutput::Silent);
        device.open();
        for (const char* name : names) {
            device.createVoice(device.loadClip(kData, "sounds/" + std::string(name) + ".ogg"), 1.0f,
                               1.0f, false);
        }
    }
}
BENCHMARK(LoadAllGameSounds)->Unit(benchmark::kMillisecond);

void SilentFrameAdvance(benchmark::State& state) {
    Log log;
    AudioDevice device(log, AudioOutput::Silent);
    device.open();
    ClipId clip = device.loadClip(kData, "sounds/MoneyDropSound.ogg");
    std::vector<VoiceId> voices;
    // The argument sets the number of voices, all sharing one clip. The last flag alternates, so
    // 16 voices give eight with false and eight with true.
    for (int i = 0; i < state.range(0); ++i)
        voices.push_back(device.createVoice(clip, 1.0f, 1.0f, i % 2));
    for (auto _ : state) {
        // Play is called on every voice in each iteration, so its cost is counted along with the
        // clock's advance by a 60th of a second.
        for (VoiceId voice : voices) device.play(voice);
        device.advance(1.0 / 60);
        benchmark::DoNotOptimize(device.isPlaying(voices.front()));
    }
}
BENCHMARK(SilentFrameAdvance)->Arg(16)->Arg(64);

void ParseLanguageFile(benchmark::State& state) {
    std::string error;
    // Loaded before the loop, so only parsing is timed; a failed read leaves an empty text to
    // parse.
    const std::string text = kData.read("Languages/pt.txt", error).value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(i18n::parseLanguageFile(text));
}
BENCHMARK(ParseLanguageFile)->Unit(benchmark::kMicrosecond);

}  // namespace
