// Scene files: any text either parses or is refused with a SceneError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/world/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::SceneFile::parse(text, "Fuzz");
    } catch (const engine::SceneError&) {
    }
    return 0;
}
