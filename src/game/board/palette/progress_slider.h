#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/i18n/message.h"
#include "game/shell/singleton.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The home screen's bar of the current map level: finished pictures of all pictures. The
// component must sit on an object that stays active; `slider`'s object is what shows and hides.
class ProgressSlider : public Singleton<ProgressSlider> {
 public:
  static constexpr engine::MessageText DONE = engine::MsgC("level progress", "Done");
  static constexpr engine::MessageText LEFT = engine::MsgC("level progress", "Left");
  // Done, the finished count, Left, the count still to finish.
  static constexpr engine::MessageText FORMAT = engine::MsgC("level progress", "{0} {1} / {2} {3}");

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> progressText;

  // Where the two counts come from: the game controller's counts of the current level, bound by
  // the scene builder (the game controller sits above the board's folder). Unbound, 0.
  std::function<int()> countCompleteLevels;
  std::function<int()> countLevels;

  ProgressSlider() { DisableUpdates(); }

  void EnableSlider();
  // Shows the bar for `complete` finished pictures of `total`.
  void EnableSlider(int complete, int total);
  void DisableSlider();

  // "Done 3 / Left 7" for 3 of 10.
  static engine::Message FormatProgress(int complete, int total);
};

}  // namespace game
