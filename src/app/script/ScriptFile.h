#pragma once
// Reading a test script from its file.

#include <cstddef>
#include <string>

/// Far more than any test script; a larger file is refused rather than read.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

/// The whole text of the file at path. Throws std::runtime_error "cannot read the script PATH:
/// REASON" when it cannot be read: missing, not a regular file (a folder, a FIFO, a device), not
/// permitted, larger than kMaxScriptBytes, or a read that fails.
std::string readScriptFile(const std::string& path);
