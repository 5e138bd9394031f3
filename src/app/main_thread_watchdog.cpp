/*
 * Runs a second thread that wakes every 50 ms and checks whether the current frame or script line
 * has outlasted the limit, and whether a SIGTERM or SIGINT has gone unanswered. The main thread
 * reports its progress through atomics, with a mutex for the script line's text; the signal
 * handler hands its signal over in a process-wide atomic. The handlers go in before the thread
 * starts and come out after it has been joined. Either check can end the process from the watchdog
 * thread, without help from the main one.
 */
#include "app/main_thread_watchdog.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace app {
namespace {

// The signal handlers are the process's, so what they share with the watchdog is too.
constexpr int WATCHED[] = {SIGTERM, SIGINT};
// The handlers found at installation, indexed by Slot: OnSignal forwards to them and
// RemoveHandlers puts them back.
struct sigaction previous[2];
std::atomic<int> pendingSignal{0};

int Slot(int signal) {
  return signal == SIGTERM ? 0 : 1;
}

void OnSignal(int signal, siginfo_t* info, void* context);

struct sigaction Ours() {
  struct sigaction action = {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  return action;
}

bool IsOurs(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == OnSignal;
}

// In front of SDL's handler, which only marks a quit for the main loop to find.
void OnSignal(int signal, siginfo_t* info, void* context) {
  const struct sigaction& before = previous[Slot(signal)];
  const bool plain = !(before.sa_flags & SA_SIGINFO);
  // A signal the process ignored before stays ignored, and is not recorded as waiting for an
  // answer.
  if (plain && before.sa_handler == SIG_IGN) return;
  if (plain && before.sa_handler == SIG_DFL) {
    // Nothing would turn it into a quit: it ends the program now, as it would have.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its own handler runs, so the default action strikes once this
    // handler returns.
    raise(signal);
    return;
  }
  pendingSignal.store(signal);
  if (plain)
    before.sa_handler(signal);
  else
    before.sa_sigaction(signal, info, context);
  // SDL's handler installs itself again as it runs; this one stays in front of it.
  const struct sigaction ours = Ours();
  sigaction(signal, &ours, nullptr);
}

void InstallHandlers() {
  const struct sigaction ours = Ours();
  for (int signal : WATCHED) {
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    // Saving our own handler as the previous one would make OnSignal call itself without end.
    if (IsOurs(current)) continue;
    sigaction(signal, &ours, &previous[Slot(signal)]);
  }
  pendingSignal.store(0);
}

// Before SDL shuts down, so that it finds its own handlers and puts back what it replaced.
void RemoveHandlers() {
  for (int signal : WATCHED) {
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    // A handler that someone else has installed since is left in place.
    if (IsOurs(current)) sigaction(signal, &previous[Slot(signal)], nullptr);
  }
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

}  // namespace

MainThreadWatchdog::MainThreadWatchdog(Options options)
    : options_(options), lastBeat_(Clock::now().time_since_epoch().count()) {
  InstallHandlers();
  thread_ = SDL_CreateThread(&MainThreadWatchdog::Run, "watchdog", this);
  // Without a thread the program runs on unwatched; the destructor then has nothing to join.
  if (!thread_) engine::Log::Warning(std::string("watchdog: no thread of its own: ") + SDL_GetError());
}

MainThreadWatchdog::~MainThreadWatchdog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_) SDL_WaitThread(thread_, nullptr);
  RemoveHandlers();
}

void MainThreadWatchdog::FrameStarted(long long number) {
  frame_.store(number, std::memory_order_relaxed);
  stage_.store("", std::memory_order_relaxed);
  // The beat is stored before the flag: a watchdog that sees the flag set must not pair it with an
  // old beat, or a long idle spell before this frame would look like a hang.
  lastBeat_.store(Clock::now().time_since_epoch().count());
  inFrame_.store(true);
}

void MainThreadWatchdog::Stage(const char* stage) {
  stage_.store(stage, std::memory_order_relaxed);
}

void MainThreadWatchdog::FrameEnded() {
  // The end is a beat too: a script line still open around this frame is timed from here, so a
  // line that runs many short frames is not a hang.
  lastBeat_.store(Clock::now().time_since_epoch().count());
  inFrame_.store(false);
}

void MainThreadWatchdog::LineStarted(int number, std::string text) {
  {
    std::lock_guard lock(lineMutex_);
    line_ = "script line " + std::to_string(number) + ": " + std::move(text);
  }
  lastBeat_.store(Clock::now().time_since_epoch().count());
  inLine_.store(true);
}

void MainThreadWatchdog::LineEnded() {
  inLine_.store(false);
}

void MainThreadWatchdog::SignalAnswered() {
  // This is not reset, so CheckSignal stays quiet from here on, however long the shutdown takes.
  answered_.store(true);
  pendingSignal.store(0);
}

int MainThreadWatchdog::Run(void* self) {
  static_cast<MainThreadWatchdog*>(self)->Watch();
  return 0;
}

void MainThreadWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  // A time-out returns false and runs the checks; the destructor's notify ends the wait at once.
  // The mutex is held during the checks, so the destructor waits for a running one to finish.
  while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; })) {
    const auto now = Clock::now();
    CheckSignal(now);
    CheckHang(now);
  }
}

std::string MainThreadWatchdog::Doing() {
  std::string doing;
  if (inFrame_.load()) {
    doing = "frame " + std::to_string(frame_.load(std::memory_order_relaxed));
    const char* stage = stage_.load(std::memory_order_relaxed);
    if (stage && *stage) doing += std::string(" (") + stage + ")";
  }
  if (inLine_.load()) {
    std::lock_guard lock(lineMutex_);
    doing += (doing.empty() ? "" : " of ") + line_;
  }
  return doing.empty() ? "no frame" : doing;
}

void MainThreadWatchdog::CheckHang(Clock::time_point now) {
  if (!inFrame_.load() && !inLine_.load()) return;
  const Clock::rep beat = lastBeat_.load();
  // One report per beat: a hang is logged once, and a later frame with a new beat can be reported
  // again.
  if (beat == reportedBeat_) return;
  const auto busy = now - Clock::time_point(Clock::duration(beat));
  if (busy < std::chrono::duration<double>(options_.limitSeconds)) return;
  reportedBeat_ = beat;
  engine::Log::Error("watchdog: the main thread has been busy for over " + Seconds(options_.limitSeconds) +
                     " s in " + Doing() + (options_.exitOnHang ? "; ending with exit code 3" : ""));
  if (options_.exitOnHang) {
    engine::Log::Flush();
    // Skips destructors and exit handlers, which could wait for the stuck main thread; hence the
    // explicit log flush before it.
    std::_Exit(HANG_EXIT_CODE);
  }
}

void MainThreadWatchdog::CheckSignal(Clock::time_point now) {
  const int signal = pendingSignal.load();
  if (signal == 0 || answered_.load()) return;
  // The first sight of a signal only starts its clock. A different signal arriving later starts
  // the count again.
  if (signalSeen_ != signal) {
    signalSeen_ = signal;
    signalAt_ = now;
    return;
  }
  if (now - signalAt_ < std::chrono::duration<double>(ANSWER_SECONDS)) return;
  engine::Log::Error(std::string("the program was asked to end by ") +
                     (signal == SIGTERM ? "SIGTERM" : "SIGINT") + " and its main loop has not answered in " +
                     Seconds(ANSWER_SECONDS) + " s (it is in " + Doing() + "); ending now");
  engine::Log::Flush();
  RemoveHandlers();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // SDL's threads block the signal: unblocked here, it is delivered before raise returns.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Reached only if raise did not end the process; 128 plus the number is the shell's convention,
  // 143 for SIGTERM.
  std::_Exit(128 + signal);
}

}  // namespace app
