/*
 * Fills one reward line with a count and an optional icon, switching the line on if it was hidden.
 */
#include "game/economy/reward_daily_view.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void RewardDailyView::SetData(int count, const engine::Sprite* sprite) {
  gameObject().SetActive(true);
  if (engine::Text* text = countRewardText.get()) text->text = std::to_string(count);
  if (engine::Image* image = rewardImage.get()) {
    // Set on each call, so a reused line gets its icon back.
    image->gameObject().SetActive(sprite != nullptr);
    if (sprite) image->sprite = *sprite;
  }
}

}  // namespace game
