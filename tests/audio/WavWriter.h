#pragma once
// Writes small WAV files for the audio tests.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::audio::testing {

/// A test folder of its own under the GoogleTest temporary directory, emptied first.
std::filesystem::path freshFolder(const char* name);

/// The whole file.
std::string readBytes(const std::filesystem::path& path);

/// Writes a 16-bit PCM WAV of frames frames holding a quiet square wave.
void writeWav(const std::filesystem::path& path, int rate, int channels, std::size_t frames);

/// Writes a WAV of frames frames with bitsPerSample 8 (unsigned) or 32 (float).
void writeWavFormat(const std::filesystem::path& path, int bitsPerSample, int rate,
                    std::size_t frames);

}  // namespace engine::audio::testing
