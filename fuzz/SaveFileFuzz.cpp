// Save files: what parses is written back and parses again to the same values, bit for bit.
// Writing refuses text that is not UTF-8; the JSON reader never lets such text through, so a
// refusal here means the two disagree.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/store/SaveFormat.h"

namespace {

bool sameBits(const engine::SaveValue& a, const engine::SaveValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* real = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*real) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<engine::SaveMap> values = engine::parseSaveText(text, problem);
    if (!values) return 0;
    const std::optional<std::string> written = engine::saveText(*values, problem);
    if (!written) __builtin_trap();
    const std::optional<engine::SaveMap> again = engine::parseSaveText(*written, problem);
    if (!again || again->size() != values->size()) __builtin_trap();
    for (const auto& [key, value] : *values) {
        auto found = again->find(key);
        if (found == again->end() || !sameBits(found->second, value)) __builtin_trap();
    }
    return 0;
}
