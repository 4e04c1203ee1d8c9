#include "engine/store/WriteAheadLog.h"

#include <cstdint>
#include <cstring>

#include "engine/files/RegularFile.h"

namespace engine {
namespace {

constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kFormatVersion = 3007000;
// The log is emptied at every checkpoint (1,000 pages by default); one far larger is left alone.
constexpr std::size_t kMaxLogBytes = 256 * 1024 * 1024;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t littleEndian(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

std::uint32_t native(const unsigned char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// SQLite's checksum: pairs of 32-bit words, each sum feeding the other.
template <typename Word>
Checksum add(Checksum sum, const unsigned char* data, std::size_t size, Word word) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        sum.s0 += word(data + i) + sum.s1;
        sum.s1 += word(data + i + 4) + sum.s0;
    }
    return sum;
}

// What the index says was committed: its header is stored twice, in the machine's byte order.
struct IndexHeader {
    std::uint32_t frames;
    Checksum lastFrame;
    const unsigned char* salts;
};

std::optional<IndexHeader> readIndex(std::string_view index) {
    constexpr std::size_t kCopyBytes = 48;
    if (index.size() < 2 * kCopyBytes) return std::nullopt;
    const unsigned char* h = bytesOf(index);
    if (std::memcmp(h, h + kCopyBytes, kCopyBytes) != 0 || h[12] == 0 ||
        native(h) != kFormatVersion)
        return std::nullopt;
    if (add(Checksum{}, h, 40, native) != Checksum{native(h + 40), native(h + 44)})
        return std::nullopt;
    return IndexHeader{native(h + 16), {native(h + 24), native(h + 28)}, h + 32};
}

bool isPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

std::string frameText(std::size_t frame) { return "frame " + std::to_string(frame); }

// The log after its first 32 bytes are known to be there; word reads the checksums' words in the
// byte order the log's magic names (a template, so that the sums' inner loop is inlined).
template <typename Word>
std::optional<std::string> checkLog(std::string_view logText,
                                    const std::optional<IndexHeader>& index, Word word) {
    const std::uint32_t committed = index ? index->frames : 0;
    const std::string shorter = "its write-ahead log does not hold the " +
                                std::to_string(committed) +
                                " frames its index records as committed";
    const unsigned char* log = bytesOf(logText);
    const std::uint32_t pageSize = bigEndian(log + 8);
    const Checksum headerSum = add(Checksum{}, log, 24, word);
    if ((bigEndian(log) & ~1u) != 0x377f0682 || bigEndian(log + 4) != kFormatVersion ||
        !isPageSize(pageSize) || headerSum != Checksum{bigEndian(log + 24), bigEndian(log + 28)})
        return "the header of its write-ahead log is damaged";
    if (committed && std::memcmp(index->salts, log + 16, 8) != 0) return shorter;

    // SQLite keeps the frames up to the first that fails; each frame can also be checked alone
    // against the sum its predecessor stored, which finds commits beyond a damaged frame.
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    const std::size_t frames = (logText.size() - kLogHeaderBytes) / frameBytes;
    std::size_t firstBad = 0;  // 1-based; 0 while every frame so far is sound
    Checksum previous = headerSum;
    for (std::size_t i = 0; i < frames; ++i) {
        const unsigned char* frame = log + kLogHeaderBytes + i * frameBytes;
        const Checksum stored{bigEndian(frame + 16), bigEndian(frame + 20)};
        const bool ours = std::memcmp(frame + 8, log + 16, 8) == 0;
        const bool sound =
            ours && bigEndian(frame) != 0 &&
            add(add(previous, frame, 8, word), frame + kFrameHeaderBytes, pageSize, word) == stored;
        const bool commit = bigEndian(frame + 4) != 0;
        if (!sound && !firstBad) firstBad = i + 1;
        if (sound && commit && firstBad)
            return frameText(firstBad) +
                   " of its write-ahead log is damaged, before the commit in " + frameText(i + 1);
        if (i + 1 == committed && (firstBad || !commit || stored != index->lastFrame))
            return shorter;
        previous = stored;
    }
    if (committed > frames) return shorter;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkWriteAheadLog(std::string_view logText,
                                              std::string_view indexText) {
    const std::optional<IndexHeader> index = readIndex(indexText);
    if (logText.empty()) {
        if (!index || index->frames == 0) return std::nullopt;
        return "its write-ahead log is empty but its index records " +
               std::to_string(index->frames) + " frames as committed";
    }
    if (logText.size() < kLogHeaderBytes) return "its write-ahead log is shorter than its header";
    if (bigEndian(bytesOf(logText)) == 0x377f0683)
        return checkLog(logText, index, [](const unsigned char* p) { return bigEndian(p); });
    return checkLog(logText, index, [](const unsigned char* p) { return littleEndian(p); });
}

std::optional<std::string> damagedLogProblem(const std::filesystem::path& database) {
    const FileRead log = readRegularFile(database.native() + "-wal", kMaxLogBytes, Links::Refuse);
    const FileRead index = readRegularFile(database.native() + "-shm", kMaxLogBytes, Links::Refuse);
    // Nothing to go by, or too large to judge here: SQLite's own checks decide.
    if (!log.read() && log.outcome != FileRead::Outcome::Missing) return std::nullopt;
    return checkWriteAheadLog(log.bytes,
                              index.read() ? std::string_view(index.bytes) : std::string_view());
}

}  // namespace engine
