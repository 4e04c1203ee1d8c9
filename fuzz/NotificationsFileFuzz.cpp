// The notifications file: any bytes in notifications.json load, or are kept aside as damaged,
// without a crash; a file that loaded (and so stayed in place) loads again to the same values.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/notify/FileNotifications.h"
#include "platform/Log.h"

namespace {

// One folder per fuzzing process, emptied before each input.
const std::filesystem::path& folder() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("restaurant-fuzz-notifications-" + std::to_string(getpid()));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / "notifications.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    log.setEchoToStderr(false);
    const engine::FileNotifications first(file, log);
    if (!std::filesystem::exists(file)) return 0;  // kept aside as damaged
    const engine::FileNotifications again(file, log);
    if (again.channels() != first.channels() || again.scheduled() != first.scheduled())
        __builtin_trap();
    return 0;
}
