#pragma once
// Reading a test script from its file.

#include <string>

/// The whole text of the file at path. Throws std::runtime_error "cannot read the script PATH:
/// REASON" when it cannot be read: missing, a folder, not permitted, or a read that fails.
std::string readScriptFile(const std::string& path);
