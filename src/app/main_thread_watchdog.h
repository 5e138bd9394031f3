#pragma once

#include <SDL_thread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace app {

// Watches the main thread from a thread of its own (made through SDL, as phones need).
//
// A hang: a frame, or a script line between frames, that has run for longer than the limit. It
// catches hangs, not slowness (the default of 10 s is far above any frame of a loaded sanitizer
// build): one log line names what the main thread was doing, and with `exitOnHang` (headless runs,
// --watchdog-fail) the program ends at once with exit code 3, so a test gets a verdict instead of
// waiting for its time-out.
//
// A signal: SDL turns SIGTERM and SIGINT into a quit event that only the main loop reads, so a
// frozen main thread would never end. When the main loop has not answered the signal within
// ANSWER_SECONDS, the program ends as the signal would have ended it (the progress journal keeps
// the painting). One watchdog at a time: the signal handlers are the process's.
class MainThreadWatchdog {
 public:
  static constexpr double DEFAULT_SECONDS = 10;
  static constexpr double ANSWER_SECONDS = 3;
  static constexpr int HANG_EXIT_CODE = 3;

  struct Options {
    double limitSeconds = DEFAULT_SECONDS;
    bool exitOnHang = false;
  };

  explicit MainThreadWatchdog(Options options);
  MainThreadWatchdog(const MainThreadWatchdog&) = delete;
  MainThreadWatchdog& operator=(const MainThreadWatchdog&) = delete;
  ~MainThreadWatchdog();

  // Main thread: frame `number` begins; a stage of it (a text that lives for the program); it ends.
  void FrameStarted(long long number);
  void Stage(const char* stage);
  void FrameEnded();
  // Main thread: a script line begins (its number and text) and ends.
  void LineStarted(int number, std::string text);
  void LineEnded();
  // Main thread: the main loop saw the quit that a signal asked for, and ends by itself.
  void SignalAnswered();

 private:
  using Clock = std::chrono::steady_clock;
  static int Run(void* self);
  void Watch();
  void CheckHang(Clock::time_point now);
  void CheckSignal(Clock::time_point now);
  std::string Doing();

  const Options options_;
  // Written by the main thread, read by the watchdog.
  std::atomic<Clock::rep> lastBeat_;
  std::atomic<bool> inFrame_{false}, inLine_{false}, answered_{false};
  std::atomic<long long> frame_{0};
  std::atomic<const char*> stage_{""};
  std::mutex lineMutex_;
  std::string line_;
  // The watchdog's own.
  Clock::rep reportedBeat_ = -1;
  int signalSeen_ = 0;
  Clock::time_point signalAt_{};

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  SDL_Thread* thread_ = nullptr;
};

}  // namespace app
