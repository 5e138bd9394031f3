/*
 * Fills one day of the calendar: its title, its reward lines with count and icon, and the objects
 * that mark it as current or darken it. Icons come from DailyController, and missing scene
 * references are skipped.
 */
#include "game/economy/daily_view.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/economy/daily_controller.h"
#include "game/economy/reward_daily_view.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void DailyView::SetData(int day, const std::vector<DataRewardDaily>& rewards, bool active) {
  isActive_ = active;
  if (engine::Text* text = dayText.get()) text->message = engine::Msg("DAY{0}").Arg(day);
  DailyController* controller = DailyController::TryInstance();
  for (std::size_t i = 0; i < rewardsView.size(); ++i) {
    RewardDailyView* line = rewardsView[i].get();
    if (!line) continue;
    // With two rewards and three lines, index 2 gets no data and its object is switched off.
    if (i >= rewards.size()) {
      line->gameObject().SetActive(false);
      continue;
    }
    line->SetData(rewards[i].Count, controller ? controller->GetRewardSprite(rewards[i].Type) : nullptr);
  }
  SetActive(outline, active);
  SetActive(daySubstrateImage, active);
  SetActive(blackout, !active);
}

}  // namespace game
