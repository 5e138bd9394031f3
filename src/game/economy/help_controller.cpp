/*
 * Spends one help per tap to glide the board camera to a random unpainted tile, provided the board
 * side has connected its two callbacks. The count is read from the store after awake, and later
 * changes pass through ChangeCountHelp, so the label and the stored value move together.
 */
#include "game/economy/help_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/economy/booster_button.h"
#include "game/economy/booster_label.h"
#include "game/economy/reward_window.h"

namespace game {

void HelpController::SetButton(engine::Button* button) {
  helpButton = button;
  BindButton();
  // Drawn without saving: before AfterAwake freeHelps is still 0, and storing that would wipe the
  // saved stock.
  BoosterLabel::Show(Label(), freeHelps);
}

void HelpController::AfterAwake() {
  freeHelps = booster::LoadCount(*this, HELP_KEY, FREE_HELPS);
  ChangeCountHelp();
  BindButton();
}

void HelpController::BindButton() {
  booster::Bind(*this, helpButton, boundButton_, clickId_, [this] { Help(); });
}

engine::Text* HelpController::Label() {
  if (!counterHelpText) counterHelpText = booster::FirstTextIn(helpButton);
  return counterHelpText.get();
}

void HelpController::ShowHelpButton() {
  booster::SetButtonActive(helpButton, true);
}

void HelpController::HideHelpButton() {
  booster::SetButtonActive(helpButton, false);
}

void HelpController::AddHelp(int value) {
  freeHelps += value;
  ChangeCountHelp();
  if (value > 0) booster::Bump(Label());
}

void HelpController::ChangeCountHelp() {
  BoosterLabel::Show(Label(), freeHelps);
  booster::SaveCount(*this, HELP_KEY, freeHelps);
}

void HelpController::Help() {
  auto candidates = unpaintedTiles ? unpaintedTiles(GameState::selectedNumber) : std::nullopt;
  if (!candidates || !glideTo) {
    engine::Log::Warning("HelpController: no board or board camera to help with");
    return;
  }
  // Comes before the stock check, so a number with no tile left neither costs a help nor opens the
  // offers.
  if (candidates->empty()) return;
  // Each help costs one from the counter, so the count shown is the stock left; with none left
  // the tap offers more, as an empty bucket or bomb does.
  if (freeHelps <= 0) {
    if (RewardWindow* offers = RewardWindow::Instance()) offers->OpenWindow(TypeBooster::Help);
    return;
  }
  // The upper bound is exclusive: 5 candidates give a pick from 0 to 4.
  const int pick = scene().random().Range(0, static_cast<int>(candidates->size()));
  glideTo((*candidates)[static_cast<std::size_t>(pick)]);
  --freeHelps;
  ChangeCountHelp();
}

}  // namespace game
