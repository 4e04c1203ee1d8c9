#pragma once
// The one test of text validity both stores apply, so that a value one store accepts the other
// accepts too.

#include <string_view>

namespace engine {

/// True when text is well-formed UTF-8: no stray or missing continuation bytes, no overlong
/// forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace engine
