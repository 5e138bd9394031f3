/*
 * Passes control between nested task coroutines and records each wait in the TaskRecord they
 * share. Awaiting a child links it to its parent and makes it the record's leaf, and finishing
 * returns control along that link. The wait types only note when to go on; TaskScheduler later
 * resumes the leaf.
 */
#include "engine/task/task.h"

#include "engine/core/time.h"
#include "engine/task/task_scheduler.h"

namespace engine {
namespace {

// Nothing may touch the suspending coroutine's frame after this: the next one may end it.
Task::Transfer GoOn(std::coroutine_handle<> next) {
#ifdef __EMSCRIPTEN__
  next.resume();
#else
  return next;
#endif
}

}  // namespace

Task::Transfer Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) {
    // The leaf moves back before the parent runs, because the parent's next wait will be resumed
    // through it.
    if (promise.record) promise.record->leaf = promise.continuation;
    return GoOn(promise.continuation);
  }
  // With no continuation this is the root, and Resume reads Done once control is back there.
  if (promise.record) promise.record->wait = TaskWait::Done;
  return GoOn(std::noop_coroutine());
}

Task::Transfer Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& childPromise = child.promise();
  childPromise.continuation = parent;
  childPromise.record = parent.promise().record;
  if (childPromise.record) childPromise.record->leaf = child;
  return GoOn(child);
}

void Task::ChildAwaiter::await_resume() const {
  // Rethrowing in the parent lets an exception climb level by level until a task catches it or the
  // root stores it.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void Seconds::await_suspend(Task::Handle h) const noexcept {
  TaskRecord* r = h.promise().record;
  if (!r) return;
  r->wait = TaskWait::Seconds;
  r->resumeAt = r->scheduler->time().time() + seconds;
  r->afterFrame = r->scheduler->time().frameCount();
}

void NextFrame::await_suspend(Task::Handle h) const noexcept {
  TaskRecord* r = h.promise().record;
  if (!r) return;
  r->wait = TaskWait::NextFrame;
  r->afterFrame = r->scheduler->time().frameCount();
}

void EndOfFrame::await_suspend(Task::Handle h) const noexcept {
  TaskRecord* r = h.promise().record;
  if (!r) return;
  r->wait = TaskWait::EndOfFrame;
}

void WaitUntil::await_suspend(Task::Handle h) {
  TaskRecord* r = h.promise().record;
  if (!r) return;
  r->wait = TaskWait::Until;
  r->until = std::move(condition);
  r->afterFrame = r->scheduler->time().frameCount();
}

}  // namespace engine
