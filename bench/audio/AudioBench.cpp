// Costs of loading the game's sounds and texts, and of the silent device's per-frame clock.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "engine/audio/AudioDevice.h"
#include "engine/i18n/LanguageFile.h"

namespace {

using namespace engine;
using namespace engine::audio;

const std::filesystem::path kSounds = std::filesystem::path(RESTAURANT_DATA_DIR) / "sounds";

void DecodeMusicLoop(benchmark::State& state) {
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeAudioFile(kSounds / "AmbienceMusic.ogg", error));
}
BENCHMARK(DecodeMusicLoop)->Unit(benchmark::kMillisecond);

void DecodeEffect(benchmark::State& state) {
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeAudioFile(kSounds / "MoneyDropSound.ogg", error));
}
BENCHMARK(DecodeEffect)->Unit(benchmark::kMicrosecond);

void RenderMusicAtPitch(benchmark::State& state) {
    std::string error;
    Pcm source = *decodeAudioFile(kSounds / "AmbienceMusic.ogg", error);
    float pitch = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) benchmark::DoNotOptimize(renderForOutput(source, pitch));
}
BENCHMARK(RenderMusicAtPitch)->Arg(100)->Arg(120)->Unit(benchmark::kMillisecond);

void LoadAllGameSounds(benchmark::State& state) {
    const char* names[] = {"AmbienceMusic", "DrumTrackMusic", "ATMSound", "ArcadeSound",
                           "MaquinaVendasSound", "BuyPackSound", "DoorSound", "MaletaSound",
                           "MoneyDropSound", "MotoboyLeavingSound", "MotoboyHornSound", "PiaSound",
                           "SkinEquipSound"};
    Log log;
    for (auto _ : state) {
        AudioDevice device(log, AudioOutput::Silent);
        device.open();
        for (const char* name : names) {
            device.createVoice(device.loadClip(kSounds / (std::string(name) + ".ogg")), 1.0f, 1.0f, false);
        }
    }
}
BENCHMARK(LoadAllGameSounds)->Unit(benchmark::kMillisecond);

void SilentFrameAdvance(benchmark::State& state) {
    Log log;
    AudioDevice device(log, AudioOutput::Silent);
    device.open();
    ClipId clip = device.loadClip(kSounds / "MoneyDropSound.ogg");
    std::vector<VoiceId> voices;
    for (int i = 0; i < state.range(0); ++i) voices.push_back(device.createVoice(clip, 1.0f, 1.0f, i % 2));
    for (auto _ : state) {
        for (VoiceId voice : voices) device.play(voice);
        device.advance(1.0 / 60);
        benchmark::DoNotOptimize(device.isPlaying(voices.front()));
    }
}
BENCHMARK(SilentFrameAdvance)->Arg(16)->Arg(64);

void ParseLanguageFile(benchmark::State& state) {
    std::ifstream file(std::filesystem::path(RESTAURANT_DATA_DIR) / "Languages" / "pt.txt", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (auto _ : state) benchmark::DoNotOptimize(i18n::parseLanguageFile(text));
}
BENCHMARK(ParseLanguageFile)->Unit(benchmark::kMicrosecond);

}  // namespace
