#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_core.h"

namespace engine {

// A timeline of tweens, intervals and callbacks. A sequence is one animation: when its host or
// the target of any of its tweens is gone it ends silently as a whole, so its later callbacks
// never run against half of what they animated.
class SequenceCore : public TweenCore {
 public:
  explicit SequenceCore(GameObject* host) : host_(host), hasHost_(host != nullptr) {}

  TweenState Goto(double t) override;
  TweenState Finish() override;
  bool OwnedBy(const GameObject& object) const override { return hasHost_ && host_.get() == &object; }

  // Places the tween at the end of the timeline.
  void Append(std::shared_ptr<PropertyTween> tween);
  // Places the tween at the start of the item placed last, so both run together.
  void Join(std::shared_ptr<PropertyTween> tween);
  void Insert(double at, std::shared_ptr<PropertyTween> tween);
  void AppendInterval(double seconds) { cursor_ += seconds > 0 ? seconds : 0; }
  void AppendCallback(std::function<void()> callback);
  void InsertCallback(double at, std::function<void()> callback);

  // Length of the timeline without the delay.
  double duration() const;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<PropertyTween> tween;  // or
    std::function<void()> callback;
    bool done = false;
  };
  void Add(Item item);
  // Completes a finished child; false when that stopped this sequence.
  bool FinishChild(Item& item);

  Ref<GameObject> host_;
  bool hasHost_;
  std::vector<Item> items_;
  bool sorted_ = true;
  double cursor_ = 0;
  double lastStart_ = 0;
};

}  // namespace engine
