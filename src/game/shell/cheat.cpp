#include "game/shell/cheat.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/board/board.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/gold_controller.h"
#include "game/map/map_controller.h"

namespace game {

void Cheat::Start() {
  Bind(openCheatButton, [](Cheat& cheat) { cheat.OnOpenClick(); });
  Bind(getBoostersButton, [](Cheat&) {
    if (GoldController* gold = GoldController::Instance()) gold->AddGold(CHEAT_GOLD);
    if (BombController* bomb = BombController::Instance()) bomb->GetRewardBomb(CHEAT_BOOSTERS);
    if (BucketController* bucket = BucketController::Instance()) bucket->GetRewardBucket(CHEAT_BOOSTERS);
  });
  Bind(bigBacketButton, [](Cheat&) {
    if (Board* board = Board::Instance()) board->EnableTestBomb();
  });
  Bind(paintedMapButton, [](Cheat&) {
    if (MapController* map = MapController::Instance()) map->TestPaitedCurrentLevel();
  });
  Bind(openAllLevelsButton, [](Cheat&) {
    if (MapController* map = MapController::Instance()) map->OpenAllLevels();
  });
  Bind(closeCheatPanelButton, [](Cheat& cheat) {
    if (engine::GameObject* panel = cheat.cheatPanel.get()) panel->SetActive(false);
  });
}

void Cheat::Bind(const engine::Ref<engine::Button>& button, void (*action)(Cheat&)) {
  engine::Button* target = button.get();
  if (!target) return;
  engine::Ref<Cheat> self(this);
  target->onClick.AddListener(*this, [self, action] {
    if (Cheat* cheat = self.get()) action(*cheat);
  });
}

void Cheat::OnOpenClick() {
  ++counterClickGetGold;
  if (counterClickGetGold > TAPS_TO_OPEN - 1) {
    if (engine::GameObject* panel = cheatPanel.get()) panel->SetActive(true);
    counterClickGetGold = 0;
  }
}

}  // namespace game
