// Language files: any text gives a table whose keys hold no "=" and no line break.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/i18n/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> duplicates;
    for (const auto& [key, value] : engine::i18n::parseLanguageFile(text, &duplicates))
        if (key.find_first_of("=\n") != std::string::npos) __builtin_trap();
    return 0;
}
