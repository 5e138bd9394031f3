#pragma once

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The picture's progress bar on the board screen: painted tiles of all tiles. The component must
// sit on an object that stays active (it is a singleton); `slider`'s object is what shows and hides.
class ProgressImageSlider : public Singleton<ProgressImageSlider> {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> maxCountText;
  int currentValue = 0;

  ProgressImageSlider() { DisableUpdates(); }

  // Shows the bar with the board's counts (board load).
  void EnableSlider();
  // One more tile painted.
  void ChangeValueSlider();
  void DisableSlider();
};

}  // namespace game
