/*
 * Builds the files the audio tests feed to the decoder, so that their rate, channels, length and
 * loudness are known exactly. A test takes a folder from freshFolder, writes a clip into it and
 * loads it through the device or reads it back with readBytes. Both writers compute the size of
 * the sample data first, because the header that goes before it has to state it. The folders are
 * remembered in one static list and deleted when the process exits.
 */
#include "WavWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::audio::testing {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// Copies the number in the byte order of the machine. WAV fields are little-endian, so this relies
// on a little-endian host.
void put32(std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void put16(std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

// Writes the 44-byte header of a plain WAV, where format 1 is integer PCM and 3 is float. The RIFF
// size leaves out its own first 8 bytes, hence 36 + dataBytes. For 16-bit stereo at 44100 Hz the
// byte rate is 176400 and a frame takes 4 bytes.
void writeHeader(std::ofstream& out, std::uint16_t format, int channels, int rate, int bits,
                 std::uint32_t dataBytes) {
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, format);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(out, static_cast<std::uint16_t>(channels * bits / 8));
    put16(out, static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    put32(out, dataBytes);
}

}  // namespace

std::filesystem::path freshFolder(const char* name) {
    // Unique per process: ctest runs the cases of one suite side by side. Removed at exit.
    struct Cleanup {
        std::vector<std::filesystem::path> folders;
        ~Cleanup() {
            // The overload with an error code does not throw, which matters in a destructor that
            // runs at exit: a folder that cannot be deleted is simply left behind.
            std::error_code ignored;
            for (auto& folder : folders) std::filesystem::remove_all(folder, ignored);
        }
    };
    static Cleanup cleanup;
    auto folder = std::filesystem::path(::testing::TempDir()) /
                  (std::string(name) + "-" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run may have the same
    // name; old files in it would spoil tests that expect a file to be missing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    cleanup.folders.push_back(folder);
    return folder;
}

void writeWav(const std::filesystem::path& path, int rate, int channels, std::size_t frames) {
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / channels / 50) % 2 ? 3000 : -3000;
    std::ofstream out(path, std::ios::binary);
    writeHeader(out, 1, channels, rate, 16, static_cast<std::uint32_t>(samples.size() * 2));
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * 2));
}

void writeWavFormat(const std::filesystem::path& path, int bitsPerSample, int rate,
                    std::size_t frames) {
    std::ofstream out(path, std::ios::binary);
    auto bytes = static_cast<std::uint32_t>(frames * bitsPerSample / 8);
    writeHeader(out, bitsPerSample == 32 ? 3 : 1, 1, rate, bitsPerSample, bytes);
    for (std::size_t i = 0; i < frames; ++i) {
        if (bitsPerSample == 32) {
            float v = i % 2 ? 0.25f : -0.25f;
            out.write(reinterpret_cast<const char*>(&v), 4);
        } else {
            // 8-bit WAV samples are unsigned with silence at 128, so 160 and 96 are 32 above and
            // below it, a quarter of the range like the 0.25 of the float case.
            out.put(static_cast<char>(i % 2 ? 160 : 96));
        }
    }
}

}  // namespace engine::audio::testing
