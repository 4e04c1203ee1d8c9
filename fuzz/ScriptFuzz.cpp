// Test scripts: any text either parses or is refused with a ScriptError naming a line.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const ScriptCommand& command : parseScript(text))
            if (command.line < 1) __builtin_trap();
    } catch (const ScriptError& e) {
        if (e.line() < 1) __builtin_trap();
    }
    return 0;
}
