#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/image/texture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One reward line of a day card: its icon and its count.
class RewardDailyView : public engine::Component {
 public:
  engine::Ref<engine::Text> countRewardText;
  engine::Ref<engine::Image> rewardImage;

  RewardDailyView() { DisableUpdates(); }

  // Writes the count in decimal and shows the icon (none: the icon is hidden).
  void SetData(int count, const engine::Sprite* sprite);
};

}  // namespace game
