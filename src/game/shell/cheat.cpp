#include "game/shell/cheat.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

void Cheat::Start() {
  Bind(openCheatButton, [](Cheat& cheat) { cheat.OnOpenClick(); });
  // Read at the tap, so an action set after the start still counts.
  auto run = [](Action Cheat::*action) {
    return [action](Cheat& cheat) {
      if (cheat.*action) (cheat.*action)();
    };
  };
  Bind(getBoostersButton, run(&Cheat::getBoosters));
  Bind(bigBacketButton, run(&Cheat::bigBacket));
  Bind(paintedMapButton, run(&Cheat::paintedMap));
  Bind(openAllLevelsButton, run(&Cheat::openAllLevels));
  Bind(closeCheatPanelButton, [](Cheat& cheat) {
    if (engine::GameObject* panel = cheat.cheatPanel.get()) panel->SetActive(false);
  });
}

void Cheat::Bind(const engine::Ref<engine::Button>& button, std::function<void(Cheat&)> action) {
  engine::Button* target = button.get();
  if (!target) return;
  engine::Ref<Cheat> self(this);
  target->onClick.AddListener(*this, [self, action = std::move(action)] {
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
