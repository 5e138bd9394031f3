#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/task/coroutine.h"

namespace engine {

struct TaskRecord;

struct TaskId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TaskId&) const = default;
};

// A stepped task: a coroutine that waits on the scene's clock. Inside one, wait with
//   co_await Seconds(t);     game time, at least until a later frame (also for t = 0)
//   co_await NextFrame();    the next frame's task step
//   co_await EndOfFrame();   after this frame was drawn
//   co_await WaitUntil(fn);  the first task step at which fn() is true (no wait if it already is)
//   co_await OtherTask();    runs the other task to its end, inside this one
// A task runs only when started on a host component (Component::StartTask).
class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  // Where a suspending task goes on: the next coroutine to run, returned (symmetric transfer). On
  // WebAssembly without tail calls, which clang needs for that, the next one is resumed from
  // inside await_suspend instead, and nothing is returned.
#ifdef __EMSCRIPTEN__
  using Transfer = void;
#else
  using Transfer = std::coroutine_handle<>;
#endif

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    Transfer await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::coroutine_handle<> continuation;
    TaskRecord* record = nullptr;
    std::exception_ptr error;
  };

  Task() = default;
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    Reset();
  }

  bool valid() const {
    return static_cast<bool>(handle_);
  }
  Handle release() {
    return std::exchange(handle_, {});
  }

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    Transfer await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  // Awaiting a task from another task runs it to its end as part of the awaiting one.
  ChildAwaiter operator co_await() & {
    return {handle_};
  }
  ChildAwaiter operator co_await() && {
    return {handle_};
  }

 private:
  explicit Task(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
