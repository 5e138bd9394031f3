#pragma once

// The standard coroutine names. Emscripten's libc++ 13 has them only in <experimental/coroutine>
// (clang 14 accepts either); the desktop's libstdc++ has <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
