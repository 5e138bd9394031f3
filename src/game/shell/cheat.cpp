/*
 * Connects the panel's buttons when the component starts: one counts taps, one hides the panel,
 * and the rest run functions supplied by the scene.
 */
#include "game/shell/cheat.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

void Cheat::Start() {
  Bind(openCheatButton, [](Cheat& cheat) { cheat.OnOpenClick(); });
  Bind(getBoostersButton, [](Cheat& cheat) { Run(cheat.getBoosters); });
  Bind(bigBacketButton, [](Cheat& cheat) { Run(cheat.bigBucket); });
  Bind(paintedMapButton, [](Cheat& cheat) { Run(cheat.paintMap); });
  Bind(openAllLevelsButton, [](Cheat& cheat) { Run(cheat.openAllLevels); });
  Bind(closeCheatPanelButton, [](Cheat& cheat) {
    if (engine::GameObject* panel = cheat.cheatPanel.get()) panel->SetActive(false);
  });
}

void Cheat::Bind(const engine::Ref<engine::Button>& button, void (*action)(Cheat&)) {
  engine::Button* target = button.get();
  if (!target) return;
  // The listener keeps a Ref and looks it up at each click, so a click does nothing once this
  // component is gone.
  engine::Ref<Cheat> self(this);
  target->onClick.AddListener(*this, [self, action] {
    if (Cheat* cheat = self.get()) action(*cheat);
  });
}

void Cheat::OnOpenClick() {
  ++counterClickGetGold;
  // With TAPS_TO_OPEN at 5 the test is count > 4, so the fifth tap opens the panel and the count
  // restarts at 0.
  if (counterClickGetGold > TAPS_TO_OPEN - 1) {
    if (engine::GameObject* panel = cheatPanel.get()) panel->SetActive(true);
    counterClickGetGold = 0;
  }
}

}  // namespace game
