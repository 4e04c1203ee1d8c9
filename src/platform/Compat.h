#pragma once
// <coroutine> and std::bit_cast under the names `compat::`, for C++ libraries that predate them:
// the libc++ of the web's emscripten has the coroutine types only in <experimental/coroutine>
// and no bit_cast. Elsewhere these are the standard ones.

#include <bit>

#if __has_include(<coroutine>)
#include <coroutine>
namespace compat {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace compat
#else
#include <experimental/coroutine>
namespace compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace compat
#endif

namespace compat {
#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
#endif
}  // namespace compat
