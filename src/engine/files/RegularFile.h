#pragma once
// Reading a whole file that came from outside the game (a store, a script, a data file) without
// hanging on a FIFO or a device, and without reading more than its kind may hold.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileRead {
    enum class Outcome {
        Read,        // bytes holds the whole file
        Missing,     // nothing at the path (or a file in place of a folder on the way)
        NotRegular,  // a folder, a FIFO, a device, a socket, or a symbolic link when links are
                     // refused
        TooLarge,    // more than the limit
        Failed,      // it could not be opened or read (errno's reason in problem)
    };
    Outcome outcome = Outcome::Failed;
    std::string bytes;
    std::string problem;  // what is wrong, e.g. "it is a FIFO, not a regular file"; "" when read

    bool read() const { return outcome == Outcome::Read; }
};

enum class Links { Follow, Refuse };

/// Reads the regular file at path when it holds at most maxBytes. The file type is checked on the
/// opened file, so a FIFO or a device is never read from and a file swapped in meanwhile is
/// judged as what was opened.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, Links links);

/// "a FIFO", "a folder", "a symbolic link"...: what kind of thing mode (a stat st_mode) is.
std::string fileKindName(unsigned mode);

/// "1 MiB", "64 KiB" or "N bytes", for messages about limits.
std::string sizeText(std::size_t bytes);

}  // namespace engine
