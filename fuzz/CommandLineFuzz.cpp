// The command line, as NUL-separated words: it parses or is refused with a UsageError, and what
// it accepts never asks for a negative number of frames.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> argv(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            argv.emplace_back();
        else
            argv.back() += static_cast<char>(data[i]);
    }
    try {
        const Command command = parseCommandLine(argv);
        const std::optional<long long> frames = frameLimit(command.run, command.run.fps);
        if (frames && *frames < 0) __builtin_trap();
    } catch (const UsageError&) {
    }
    return 0;
}
