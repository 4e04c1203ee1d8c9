#pragma once
// Replacing a file so that a crash leaves either the old or the new contents, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Writes bytes to a new "<path>.tmp" (whatever stood there is removed first, never written
/// through), flushes it to the disk and renames it over path, then flushes the folder. Returns an
/// error text when a step failed; the old file is then untouched and no .tmp remains.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes);

}  // namespace engine
