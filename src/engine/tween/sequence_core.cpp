/*
 * Plays a timeline by walking its items in order of start time. Goto takes absolute time, hands
 * each started tween the time since its own start, and runs each callback once when its moment is
 * reached. Completions and callbacks may kill or extend the sequence while it is being walked, so
 * the loops go by index and stop once done() holds.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>

namespace engine {

// Items added in time order never need a sort. The start is remembered for callbacks too, so a
// Join after a callback begins at that callback's time.
void SequenceCore::Add(Item item) {
  if (!items_.empty() && item.at < items_.back().at) sorted_ = false;
  lastStart_ = item.at;
  items_.push_back(std::move(item));
}

namespace {

// A tween runs in one place only, and a finished one has nothing left to run.
bool Placeable(const std::shared_ptr<PropertyTween>& tween) {
  return tween && !tween->adopted && !tween->done();
}

}  // namespace

void SequenceCore::Append(std::shared_ptr<PropertyTween> tween) {
  if (!Placeable(tween)) return;
  double at = cursor_;
  // An endless tween moves the cursor to infinity, so whatever is appended after it never starts.
  cursor_ += tween->Span();
  Insert(at, std::move(tween));
}

void SequenceCore::Join(std::shared_ptr<PropertyTween> tween) {
  if (!Placeable(tween)) return;
  double at = items_.empty() ? cursor_ : lastStart_;
  cursor_ = std::max(cursor_, at + tween->Span());
  Insert(at, std::move(tween));
}

void SequenceCore::Insert(double at, std::shared_ptr<PropertyTween> tween) {
  if (!Placeable(tween)) return;
  tween->adopted = true;
  Add({std::max(0.0, at), std::move(tween), {}, false});
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
  InsertCallback(cursor_, std::move(callback));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  Add({std::max(0.0, at), nullptr, std::move(callback), false});
}

double SequenceCore::duration() const {
  // Insert leaves the cursor alone, so an inserted tween may reach beyond it. Callbacks add no
  // length.
  double end = cursor_;
  for (const Item& item : items_)
    if (item.tween) end = std::max(end, item.at + item.tween->Span());
  return end;
}

bool SequenceCore::FinishChild(Item& item) {
  // Marked before the call, so a Kill(true) from inside the callback does not run this item again.
  item.done = true;
  // Held locally: the call may add items and move the vector under us.
  if (item.callback) {
    auto callback = item.callback;
    callback();
  } else {
    auto tween = item.tween;
    tween->Complete();
  }
  return !done();
}

TweenState SequenceCore::Goto(double t) {
  if (hasHost_ && !host_) return TweenState::Dead;
  if (t + TWEEN_TIME_EPSILON < delay) return TweenState::Running;
  if (!sorted_) {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    sorted_ = true;
  }
  const double local = t - delay;
  bool allDone = true;
  // Index walk: a callback may append to this sequence.
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.done) continue;
    // Sorted by start: nothing after this one has started either.
    if (local + TWEEN_TIME_EPSILON < item.at) {
      allDone = false;
      break;
    }
    if (item.callback) {
      if (!FinishChild(item)) return TweenState::Running;
      continue;
    }
    // A killed child counts as over, so it cannot hold up the rest of the sequence.
    if (item.tween->killed) {
      item.done = true;
      continue;
    }
    TweenState state = item.tween->Goto(local - item.at);
    if (state == TweenState::Dead) return TweenState::Dead;
    if (state == TweenState::Finished) {
      // Looked up afresh, because the tween's onUpdate may have added items and moved the vector.
      if (!FinishChild(items_[i])) return TweenState::Running;
    } else {
      allDone = false;
    }
    if (done()) return TweenState::Running;
  }
  // The length is tested too, for a trailing interval: a 0.3 tween followed by a 0.4 interval
  // finishes at 0.7.
  if (allDone && local + TWEEN_TIME_EPSILON >= duration()) return TweenState::Finished;
  return TweenState::Running;
}

TweenState SequenceCore::Finish() {
  if (hasHost_ && !host_) return TweenState::Dead;
  // End values are assigned in start order, so where two tweens share a property the later one's
  // value stays.
  if (!sorted_) {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    sorted_ = true;
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].done) continue;
    if (items_[i].tween && !items_[i].tween->killed && items_[i].tween->Finish() == TweenState::Dead)
      return TweenState::Dead;
    // A killed tween comes here as well, but Complete() does nothing for it.
    if (!FinishChild(items_[i])) return TweenState::Running;
  }
  return TweenState::Finished;
}

}  // namespace engine
